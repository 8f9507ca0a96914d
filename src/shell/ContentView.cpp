#include "shell/ContentView.h"

#include "ui/PaneSplitter.h"
#include "ui/SplitViewAutosaveHelper.h"

#include <QSplitter>
#include <QVBoxLayout>

namespace kf {

namespace {

QWidget* placeholderPane(const QString& name) {
    auto* pane = new QWidget;
    pane->setObjectName(name);
    pane->setAutoFillBackground(true);
    pane->setBackgroundRole(QPalette::Window);
    return pane;
}

} // namespace

ContentView::ContentView(QWidget* parent)
    : QWidget(parent), split_(new PaneSplitter(Qt::Horizontal)) {
    setMinimumSize(minimumContentSize);
    split_->setObjectName(QStringLiteral("MainSplit"));
    // A pane dragged to nothing would be hard to find again.
    split_->setChildrenCollapsible(false);
    split_->addWidget(placeholderPane(QStringLiteral("leftPanePlaceholder")));
    split_->addWidget(placeholderPane(QStringLiteral("rightPanePlaceholder")));
    // The left pane takes the room the window gains; the settings column keeps its width.
    split_->setStretchFactor(0, 1);
    split_->setStretchFactor(1, 0);
    split_->setSizes({620, 360});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split_);

    new SplitViewAutosaveHelper(QStringLiteral("MainSplit"), *split_);
}

void ContentView::replacePane(int index, QWidget* pane) {
    delete split_->replaceWidget(index, pane);
}

} // namespace kf
