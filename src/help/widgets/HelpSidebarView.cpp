/*
 * Shows a search field above a three-page stack: the topic list, a no-topics placeholder and a
 * no-results placeholder. Typing pushes the text into HelpViewModel. The model's searchTextChanged
 * then brings the field back in line and calls rebuild(), which picks the page and refills the
 * list from either ranked search hits or the grouped topics. Selection runs both ways: the model's
 * selectionChanged moves the list's current item, and the user moving the current item sets the
 * model's selection. updatingList_ keeps changes made by this code from being echoed back into the
 * model.
 */
#include "help/widgets/HelpSidebarView.h"

#include "help/HelpViewModel.h"
#include "help/widgets/HelpEmptyState.h"
#include "help/widgets/HelpTopicRowDelegate.h"

#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kf {

namespace {

constexpr int kMinimumWidth = 200;
constexpr int kMargin = 8;

using RowKind = HelpTopicRowDelegate::RowKind;

// Header rows carry only a display name and a kind, with no topic ID, so takeSelectionFromList
// finds an empty ID and ignores them.
QListWidgetItem* headerItem(const QString& name) {
    auto* item = new QListWidgetItem(name);
    item->setData(HelpTopicRowDelegate::kindRole, static_cast<int>(RowKind::header));
    // Not selectable and not enabled, so that the keyboard steps over it.
    item->setFlags(Qt::NoItemFlags);
    return item;
}

// The plain title also goes in the display role, so the item's text and tooltip give it, while the
// delegate draws emphasis from the HighlightedText in titleRole. Without a snippet, snippetRole
// stays unset, and the delegate tests for that when painting and sizing.
QListWidgetItem* topicItem(const QString& id, const HighlightedText& title,
                           const std::optional<HighlightedText>& snippet) {
    auto* item = new QListWidgetItem(title.text);
    item->setData(HelpTopicRowDelegate::kindRole, static_cast<int>(RowKind::topic));
    item->setData(HelpTopicRowDelegate::topicIDRole, id);
    item->setData(HelpTopicRowDelegate::titleRole, QVariant::fromValue(title));
    if (snippet)
        item->setData(HelpTopicRowDelegate::snippetRole, QVariant::fromValue(*snippet));
    item->setToolTip(title.text);
    return item;
}

} // namespace

HelpSidebarView::HelpSidebarView(HelpViewModel& model, QWidget* parent)
    : QWidget(parent), model_(model), search_(new QLineEdit), states_(new QStackedWidget),
      list_(new QListWidget),
      noTopics_(new HelpEmptyState({QStringLiteral("help-about"), QStringLiteral("help-contents")},
                                   tr("No Help Topics"),
                                   tr("This app hasn’t provided any help content yet."))),
      noResults_(new HelpEmptyState({QStringLiteral("edit-find"), QStringLiteral("system-search")},
                                    QString(), tr("Check the spelling or try a new search."))) {
    setObjectName(QStringLiteral("helpSidebar"));
    setMinimumWidth(kMinimumWidth);
    search_->setObjectName(QStringLiteral("helpSearchField"));
    search_->setPlaceholderText(tr("Search Help"));
    search_->setAccessibleName(tr("Search Help"));
    search_->setClearButtonEnabled(true);
    list_->setObjectName(QStringLiteral("helpTopicList"));
    //: The list of help topics, as a screen reader names it.
    list_->setAccessibleName(tr("Topics"));
    list_->setItemDelegate(new HelpTopicRowDelegate(list_));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setResizeMode(QListView::Adjust);
    list_->setFrameShape(QFrame::NoFrame);
    noTopics_->setObjectName(QStringLiteral("helpNoTopics"));
    noResults_->setObjectName(QStringLiteral("helpNoResults"));
    states_->addWidget(list_);
    states_->addWidget(noTopics_);
    states_->addWidget(noResults_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, kMargin, 0, 0);
    column->setSpacing(kMargin);
    auto* searchRow = new QVBoxLayout;
    searchRow->setContentsMargins(kMargin, 0, kMargin, 0);
    searchRow->addWidget(search_);
    column->addLayout(searchRow);
    column->addWidget(states_, 1);

    connect(search_, &QLineEdit::textChanged, &model_, &HelpViewModel::setSearchText);
    // The field is written only when it differs. Writing the same text back would reset the caret
    // mid-typing and emit textChanged again, so only changes made elsewhere in the model reach the
    // field.
    connect(&model_, &HelpViewModel::searchTextChanged, this, [this] {
        if (search_->text() != model_.searchText())
            search_->setText(model_.searchText());
        rebuild();
    });
    connect(&model_, &HelpViewModel::selectionChanged, this, &HelpSidebarView::showSelection);
    connect(list_, &QListWidget::currentItemChanged, this, &HelpSidebarView::takeSelectionFromList);
    // This first fill is needed because the model already holds its content before any signal
    // fires.
    rebuild();
}

QWidget* HelpSidebarView::currentState() const {
    return states_->currentWidget();
}

void HelpSidebarView::rebuild() {
    // No content at all is checked before no results, so an app without help never shows a "No
    // Results" title.
    if (model_.content().isEmpty()) {
        states_->setCurrentWidget(noTopics_);
        return;
    }
    if (model_.hasNoResults()) {
        //: %1 is what the person searched for.
        noResults_->setTitle(tr("No Results for “%1”").arg(model_.searchText()));
        states_->setCurrentWidget(noResults_);
        return;
    }
    // clear() changes the current item and fires currentItemChanged. The flag stops
    // takeSelectionFromList from writing those passing changes into the model.
    updatingList_ = true;
    list_->clear();
    if (model_.isSearching()) {
        // Ranked: sections would break the order.
        for (const HelpSearchHit& hit : model_.searchHits())
            list_->addItem(topicItem(hit.topic.id, hit.highlightedTitle, hit.snippet));
    } else {
        for (const HelpTopicGroup& group : model_.filteredGroups()) {
            if (!group.name.isEmpty())
                list_->addItem(headerItem(group.name));
            for (const HelpTopic& topic : group.topics)
                list_->addItem(topicItem(topic.id, {topic.title, {}}, std::nullopt));
        }
    }
    updatingList_ = false;
    states_->setCurrentWidget(list_);
    // Rebuilt items are new objects, so the model's selection has to be looked up again to restore
    // the highlight.
    showSelection();
}

void HelpSidebarView::showSelection() {
    const std::optional<QString>& selection = model_.selection();
    QListWidgetItem* match = nullptr;
    // This is a linear search by topic ID. With no selection the loop never runs and match stays
    // null, so the list ends with nothing current.
    for (int row = 0; selection && row < list_->count(); ++row) {
        QListWidgetItem* item = list_->item(row);
        if (item->data(HelpTopicRowDelegate::topicIDRole).toString() == *selection) {
            match = item;
            break;
        }
    }
    // setCurrentItem fires currentItemChanged, so it is guarded in the same way as the rebuild.
    updatingList_ = true;
    if (match) {
        list_->setCurrentItem(match);
        list_->scrollToItem(match);
    } else {
        // The current item and the selection are tracked separately, so both are reset.
        list_->setCurrentItem(nullptr);
        list_->clearSelection();
    }
    updatingList_ = false;
}

void HelpSidebarView::takeSelectionFromList() {
    if (updatingList_)
        return;
    QListWidgetItem* item = list_->currentItem();
    if (!item)
        return;
    const QString id = item->data(HelpTopicRowDelegate::topicIDRole).toString();
    // A header row has an empty ID, so landing on one leaves the model's selection as it was.
    if (!id.isEmpty())
        model_.setSelection(id);
}

} // namespace kf
