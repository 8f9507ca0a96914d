/*
 * Wraps one FeedbackView in a dialog and routes every way of closing through reject, which asks
 * before it discards unsent words. The view raises closeRequested for both Cancel and Done, and
 * both reach reject. Done passes straight through, because hasUnsentWords is false once the report
 * is sent.
 */
#include "feedback/widgets/FeedbackWindow.h"

#include "feedback/FeedbackEnvironment.h"
#include "feedback/widgets/FeedbackView.h"

#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace kf {

// The view is made without a parent; adding it to the layout makes the dialog its parent.
// SetFixedSize makes the dialog take the view's fixed size.
FeedbackWindow::FeedbackWindow(const FeedbackConfig& config, QWidget* parent)
    : QDialog(parent), view_(new FeedbackView(config, FeedbackEnvironment::current())) {
    setObjectName(QStringLiteral("FeedbackWindow"));
    setWindowTitle(tr("Send Feedback"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(view_);
    connect(view_, &FeedbackView::closeRequested, this, &QDialog::reject);
    // Now that the button is inside a dialog, the dialog learns which one Return presses.
    view_->defaultButton()->setDefault(true);
}

// QDialog routes Escape and the close button here as well. The dialog stays open unless nothing is
// unsent or the person picks Discard.
void FeedbackWindow::reject() {
    if (view_->hasUnsentWords() && !confirmDiscard())
        return;
    QDialog::reject();
}

bool FeedbackWindow::confirmDiscard() {
    QMessageBox ask(QMessageBox::Question, tr("Discard this report?"), tr("Discard this report?"),
                    QMessageBox::NoButton, this);
    ask.setObjectName(QStringLiteral("discardReportQuestion"));
    ask.setInformativeText(tr("What you have written will be lost."));
    QPushButton* discard = ask.addButton(tr("Discard"), QMessageBox::DestructiveRole);
    QPushButton* keep = ask.addButton(tr("Keep Editing"), QMessageBox::RejectRole);
    // Keep Editing is both the default and the escape button, so Return or Escape keeps the
    // report; only Discard returns true.
    ask.setDefaultButton(keep);
    ask.setEscapeButton(keep);
    ask.exec();
    return ask.clickedButton() == discard;
}

} // namespace kf
