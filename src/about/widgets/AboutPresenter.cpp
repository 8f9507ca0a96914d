/*
 * Creates the About dialog through SingleWindow and returns the current one. Each new dialog gets
 * its own copy of the config.
 */
#include "about/widgets/AboutPresenter.h"

#include "about/widgets/AboutDialog.h"

namespace kf {

AboutPresenter::~AboutPresenter() = default;

AboutPresenter::AboutPresenter(CitizenshipConfig config, QObject* parent)
    : QObject(parent), config_(std::move(config)) {}

AboutDialog* AboutPresenter::dialog() const {
    return dialog_.window();
}

void AboutPresenter::present(QWidget* window) {
    // Each dialog made here is parented to the window passed on this call.
    dialog_.present([this, window] { return new AboutDialog(config_, window); });
}

} // namespace kf
