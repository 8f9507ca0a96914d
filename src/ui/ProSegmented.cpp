/*
 * Builds one SegmentChip per item in a row without spacing and keeps the chips' on states matching
 * selection_. A click goes through press(), which ignores the value already selected and otherwise
 * stores, redraws and emits; setSelection() stores and redraws without a signal.
 */
#include "ui/ProSegmented.h"

#include "ui/ProButtonStyle.h"
#include "ui/SegmentChip.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace kf {

ProSegmented::ProSegmented(QList<Item> items, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->setAlignment(Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setItems(std::move(items));
}

void ProSegmented::setItems(QList<Item> items) {
    // Old chips are deleted before new ones are built, so pointers from segment() do not survive
    // this call.
    qDeleteAll(segments_);
    segments_.clear();
    items_ = std::move(items);
    for (int i = 0; i < items_.size(); ++i) {
        auto* segment = new SegmentChip(items_[i].label, this);
        segment->setFocusPolicy(Qt::TabFocus);
        ProButtonStyle::apply(*segment, false);
        if (!items_[i].symbol.isEmpty())
            ProButtonStyle::setSymbol(*segment, items_[i].symbol);
        // Captures the index, not the value; press() looks the value up in items_ when clicked.
        connect(segment, &QPushButton::clicked, this, [this, i] { press(i); });
        layout()->addWidget(segment);
        segments_.append(segment);
    }
    showSelection();
}

void ProSegmented::setSelection(const QVariant& value) {
    selection_ = value;
    showSelection();
}

void ProSegmented::press(int index) {
    const QVariant value = items_.value(index).value;
    if (selection_.isValid() && selection_ == value)
        return;
    selection_ = value;
    showSelection();
    Q_EMIT selectionChanged(value);
}

void ProSegmented::showSelection() {
    for (int i = 0; i < segments_.size(); ++i)
        segments_[i]->setOn(selection_.isValid() && items_[i].value == selection_);
}

} // namespace kf
