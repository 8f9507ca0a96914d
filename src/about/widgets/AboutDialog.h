#pragma once

#include "about/CitizenshipConfig.h"

#include <QDialog>

class QLabel;

namespace kf {

// "About Kestrel Frames": the program's icon, name, version with the commit it was built from,
// what it does, the libraries it stands on with their licences, and the centred line of links to
// the maker's site (only those this build has).
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(CitizenshipConfig config, QWidget* parent = nullptr);

    QLabel& creditsLabel() const { return *credits_; }

private:
    void showLicences();

    CitizenshipConfig config_;
    QLabel* credits_ = nullptr;
};

} // namespace kf
