/*
 * Builds one message box for the outcome of an update check and opens it without blocking the
 * caller. The result is read only while the box is built. The download link is copied into the
 * button's handler, so the caller's result may go away once this returns.
 */
#include "shell/UpdateCheckMessage.h"

#include "app/UpdateFeed.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>

namespace kf {

void showUpdateCheckResult(QWidget* parent, const UpdateCheckResult& result) {
    auto* box = new QMessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("UpdateCheckMessage"));
    box->setWindowTitle(QCoreApplication::translate("kf::UpdateCheckMessage", "Check for Updates"));
    // A failure shows a warning, except when no update source was set up; that case shows as
    // information.
    box->setIcon(result.failed() && !result.noUpdateSource ? QMessageBox::Warning
                                                           : QMessageBox::Information);
    box->setText(result.summary());
    if (result.failed())
        box->setInformativeText(result.errorText);
    else if (result.updateAvailable())
        box->setInformativeText(result.latest->notes);

    if (result.updateAvailable() && result.latest->downloadUrl.isValid()) {
        QPushButton* download = box->addButton(
            QCoreApplication::translate("kf::UpdateCheckMessage", "Open Download Page"),
            QMessageBox::AcceptRole);
        const QUrl url = result.latest->downloadUrl;
        QObject::connect(download, &QPushButton::clicked, box,
                         [url] { QDesktopServices::openUrl(url); });
        box->addButton(QMessageBox::Close);
        box->setDefaultButton(download);
    } else {
        box->addButton(QMessageBox::Ok);
    }
    // open() shows the box window-modal and returns at once, and WA_DeleteOnClose frees the box
    // when it closes.
    box->open();
}

} // namespace kf
