#include "about/widgets/AboutPresenter.h"

#include "about/widgets/AboutDialog.h"

namespace kf {

AboutPresenter::AboutPresenter(CitizenshipConfig config, QObject* parent)
    : QObject(parent), config_(std::move(config)) {}

AboutPresenter::~AboutPresenter() {
    delete dialog_;
}

AboutDialog* AboutPresenter::dialog() const {
    return dialog_;
}

void AboutPresenter::present(QWidget* window) {
    if (!dialog_) {
        dialog_ = new AboutDialog(config_, window);
        dialog_->setAttribute(Qt::WA_DeleteOnClose);
    }
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

} // namespace kf
