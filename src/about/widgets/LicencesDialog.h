#pragma once

#include "about/LibraryLicences.h"

#include <QDialog>

namespace kf {

class LicenceTextDialog;

// The program's own terms, then the libraries it stands on, each with its licence and a link
// that shows the licence text in the program.
class LicencesDialog : public QDialog {
    Q_OBJECT
public:
    explicit LicencesDialog(QWidget* parent = nullptr);

    // Shows the licence of `libraryLicences()[index]`, as its link does.
    void showLicence(int index);
    // The window the licence texts are shown in, once one has been asked for.
    LicenceTextDialog* licenceText() const { return licenceText_; }

private:
    QList<LibraryLicence> libraries_;
    LicenceTextDialog* licenceText_ = nullptr;
};

} // namespace kf
