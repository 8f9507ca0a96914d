#include "feedback/widgets/FeedbackPresenter.h"

#include "feedback/FeedbackEnvironment.h"
#include "feedback/widgets/FeedbackView.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kf {

FeedbackPresenter::FeedbackPresenter(FeedbackConfig config, QObject* parent)
    : QObject(parent), config_(std::move(config)) {}

FeedbackPresenter::~FeedbackPresenter() {
    delete window_;
}

QDialog* FeedbackPresenter::window() const {
    return window_;
}

FeedbackView* FeedbackPresenter::view() const {
    return window_ ? window_->findChild<FeedbackView*>() : nullptr;
}

void FeedbackPresenter::present(QWidget* window) {
    if (window_) {
        if (window_->windowModality() != Qt::WindowModal) {
            window_->raise();
            window_->activateWindow();
        }
        return;
    }
    auto* dialog = new QDialog(window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("FeedbackWindow"));
    dialog->setWindowTitle(QStringLiteral("Send Feedback"));
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* view = new FeedbackView(config_, FeedbackEnvironment::current());
    layout->addWidget(view);
    // Escape rejects the dialog; Cancel and Done ask for the same.
    connect(view, &FeedbackView::closeRequested, dialog, &QDialog::reject);
    window_ = dialog;
    // Now that the button is inside a dialog, the dialog learns which one Return presses.
    view->defaultButton()->setDefault(true);

    if (window) {
        dialog->setWindowModality(Qt::WindowModal);
        dialog->show();
    } else {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            dialog->move(screen->availableGeometry().center() - dialog->rect().center());
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    }
}

void FeedbackPresenter::close() {
    if (window_)
        window_->reject();
}

} // namespace kf
