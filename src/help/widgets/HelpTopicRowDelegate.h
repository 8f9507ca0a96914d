#pragma once

#include "help/HelpSearch.h"

#include <QStyledItemDelegate>

Q_DECLARE_METATYPE(kf::HighlightedText)

namespace kf {

// Draws the sidebar's rows: section headers, plain topic titles, and search hits as the title
// with the query emphasised over a snippet of at most two lines in the caption style.
class HelpTopicRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum Role {
        kindRole = Qt::UserRole + 1, // RowKind
        topicIDRole,
        titleRole,   // HighlightedText
        snippetRole, // HighlightedText, absent without a snippet
    };
    enum class RowKind { header, topic };

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static QFont snippetFont(const QFont& base);
    static QFont headerFont(const QFont& base);
};

} // namespace kf
