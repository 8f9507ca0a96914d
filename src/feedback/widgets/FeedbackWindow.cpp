#include "feedback/widgets/FeedbackWindow.h"

#include "feedback/FeedbackEnvironment.h"
#include "feedback/widgets/FeedbackView.h"

#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace kf {

FeedbackWindow::FeedbackWindow(const FeedbackConfig& config, QWidget* parent)
    : QDialog(parent), view_(new FeedbackView(config, FeedbackEnvironment::current())) {
    setObjectName(QStringLiteral("FeedbackWindow"));
    setWindowTitle(QStringLiteral("Send Feedback"));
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

void FeedbackWindow::reject() {
    if (view_->hasUnsentWords() && !confirmDiscard())
        return;
    QDialog::reject();
}

bool FeedbackWindow::confirmDiscard() {
    QMessageBox ask(QMessageBox::Question, QStringLiteral("Discard this report?"),
                    QStringLiteral("Discard this report?"), QMessageBox::NoButton, this);
    ask.setObjectName(QStringLiteral("discardReportQuestion"));
    ask.setInformativeText(QStringLiteral("What you have written will be lost."));
    QPushButton* discard = ask.addButton(QStringLiteral("Discard"), QMessageBox::DestructiveRole);
    QPushButton* keep = ask.addButton(QStringLiteral("Keep Editing"), QMessageBox::RejectRole);
    ask.setDefaultButton(keep);
    ask.setEscapeButton(keep);
    ask.exec();
    return ask.clickedButton() == discard;
}

} // namespace kf
