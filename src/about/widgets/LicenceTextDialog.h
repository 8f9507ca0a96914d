#pragma once

#include "about/LibraryLicences.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace kf {

// One library's licence, shown in the program: the text itself when this computer holds it,
// otherwise the address where it is published, to copy or to open in a browser, with a word
// when no browser could be started.
class LicenceTextDialog : public QDialog {
    Q_OBJECT
public:
    explicit LicenceTextDialog(QWidget* parent = nullptr);

    void showLicence(const LibraryLicence& library);

    // The licence text, empty when only its address is known.
    QString text() const;
    // The address shown when the text is not on this computer.
    QString address() const;
    QString problem() const;

private:
    void openInBrowser();

    QUrl url_;
    QLabel* heading_;
    QStackedWidget* pages_;
    QPlainTextEdit* text_;
    QLabel* address_;
    QLabel* problem_;
};

} // namespace kf
