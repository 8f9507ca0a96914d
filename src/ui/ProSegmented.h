#pragma once

#include "ui/SegmentChip.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace kf {

// A single choice drawn as a row of touching ProButtonStyle chips; exactly the chip whose value
// equals the selection is "on" (none when the selection matches no item).
class ProSegmented : public QWidget {
    Q_OBJECT
public:
    struct Item {
        QString label;
        QVariant value;      // unique within the control
        QString symbol = {}; // a system symbol shown before the label, if any
    };

    explicit ProSegmented(QList<Item> items = {}, QWidget* parent = nullptr);

    void setItems(QList<Item> items);
    const QList<Item>& items() const { return items_; }

    QVariant selection() const { return selection_; }
    // Sets what the control shows; no signal, since the caller already knows.
    void setSelection(const QVariant& value);

    SegmentChip* segment(int index) const { return segments_.value(index); }

Q_SIGNALS:
    // The user pressed a segment whose value differs from the selection.
    void selectionChanged(const QVariant& value);

private:
    void press(int index);
    void showSelection();

    QList<Item> items_;
    QList<SegmentChip*> segments_;
    QVariant selection_;
};

} // namespace kf
