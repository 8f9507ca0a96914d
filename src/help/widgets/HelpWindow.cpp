/*
 * Builds a window that owns a HelpViewModel (parented to the window) and a splitter holding the
 * sidebar and the detail pane. The model is the hub: the sidebar writes search text and selection
 * into it. Its searchTextChanged and selectionChanged signals drive refreshDetail(), which hands
 * the selected topic, the image base URL and the query to the detail view. Links clicked in the
 * detail view come back through followLink.
 */
#include "help/widgets/HelpWindow.h"

#include "help/HelpLinks.h"
#include "help/HelpViewModel.h"
#include "help/widgets/HelpDetailView.h"
#include "help/widgets/HelpSidebarView.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QSplitter>

namespace kf {

namespace {

constexpr QSize kInitialSize(820, 560);
constexpr QSize kMinimumSize(640, 420);
constexpr int kSidebarWidth = 240;

} // namespace

HelpWindow::HelpWindow(const HelpContent& content, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(new HelpViewModel(content, QLocale(), this)),
      split_(new QSplitter(Qt::Horizontal)), sidebar_(new HelpSidebarView(*model_)),
      detail_(new HelpDetailView) {
    setObjectName(QStringLiteral("HelpMenu.HelpWindow"));
    setWindowTitle(content.windowTitle);
    setMinimumSize(kMinimumSize);
    resize(kInitialSize);

    split_->setChildrenCollapsible(false);
    split_->addWidget(sidebar_);
    split_->addWidget(detail_);
    split_->setStretchFactor(0, 0);
    split_->setStretchFactor(1, 1);
    // The sidebar keeps its width when the window resizes, and the detail pane takes all extra
    // space; the first split is 240 and 820 − 240 = 580.
    split_->setSizes({kSidebarWidth, kInitialSize.width() - kSidebarWidth});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split_);

    connect(model_, &HelpViewModel::searchTextChanged, this, [this] {
        // revealSelection runs before refreshDetail, so the detail shows the selection as the
        // model leaves it after the search change.
        model_->revealSelection();
        refreshDetail();
    });
    connect(model_, &HelpViewModel::selectionChanged, this, &HelpWindow::refreshDetail);
    connect(detail_, &HelpDetailView::linkActivated, this, &HelpWindow::followLink);
    new QShortcut(QKeySequence::Close, this, this, &QWidget::close);
    // Fills the detail once at start, since no signal has fired yet.
    refreshDetail();
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::followLink(const QUrl& link) {
    const HelpLinkTarget target = HelpLinkTarget::resolve(link, model_->content());
    switch (target.kind) {
    case HelpLinkTarget::Kind::topic:
        // The topic is opened even when a search would hide it; the search is left as it is.
        model_->setSelection(target.topicID);
        break;
    case HelpLinkTarget::Kind::web:
        // Web links are handed to the system's URL handler.
        QDesktopServices::openUrl(target.url);
        break;
    case HelpLinkTarget::Kind::none:
        break;
    }
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    // Reaches here when no child took the key: the find bar keeps its own Escape.
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    QLineEdit& search = sidebar_->searchField();
    // Escape first empties a search being typed, and that clearing reaches the model through
    // textChanged. A second Escape, or one pressed with the focus elsewhere, closes the window.
    if (search.hasFocus() && !search.text().isEmpty())
        search.clear();
    else
        close();
}

void HelpWindow::refreshDetail() {
    detail_->show(model_->selectedTopic(), model_->content().imageBaseURL, model_->searchText());
}

} // namespace kf
