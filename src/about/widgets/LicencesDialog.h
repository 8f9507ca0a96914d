#pragma once

#include <QDialog>

namespace kf {

// The libraries the program stands on, each with its licence and a link to the licence text.
class LicencesDialog : public QDialog {
    Q_OBJECT
public:
    explicit LicencesDialog(QWidget* parent = nullptr);
};

} // namespace kf
