#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>

namespace kf {

class ThumbnailGrid;

// The painted grid to assistive technology: a list of all its cells (not only those on screen,
// so that "item 40 of 120" holds), each named by its time and marks. The current cell, the one
// at the playback position, is selected, and has the focus while the grid has it: moving with
// the arrow keys moves the focus from cell to cell.
class ThumbnailGridAccessible : public QAccessibleWidget {
public:
    explicit ThumbnailGridAccessible(ThumbnailGrid* grid);
    ~ThumbnailGridAccessible() override;

    // Tells assistive technology that the current cell now has the focus (nothing while the
    // grid lacks it), or that its name changed.
    static void announceCurrentCell(ThumbnailGrid& grid);
    static void announceCurrentCellName(ThumbnailGrid& grid);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    ThumbnailGrid& grid() const;

    // Cells are made when first asked for and live as long as the grid's interface; a cell
    // whose index the grid no longer has reports itself invalid.
    mutable QHash<int, QAccessible::Id> cells_;
};

} // namespace kf
