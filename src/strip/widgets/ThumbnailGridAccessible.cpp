/*
 * Presents the painted thumbnail grid to assistive technology as a list whose children are small
 * per-cell interfaces. The list makes a cell interface the first time an index is asked for,
 * registers it with the toolkit's accessibility registry and caches its id, so later queries for
 * that index return the same object. Each cell holds only a guarded pointer to the grid and its
 * index, and asks the grid for its name, screen rectangle, selected and focused state and
 * activation whenever it is queried. Two static helpers post focus and name-change events for the
 * grid's active cell.
 */
#include "strip/widgets/ThumbnailGridAccessible.h"

#include "strip/StripCellTexts.h"
#include "strip/widgets/ThumbnailGrid.h"

#include <QPointer>

namespace kf {

namespace {

class CellAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CellAccessible(ThumbnailGrid* grid, int index) : grid_(grid), index_(index) {}

    ThumbnailGrid* grid() const { return grid_; }
    int index() const { return index_; }

    // A cached cell stays registered after the grid's count shrinks; a cell past the new count, or
    // one whose grid is gone, answers as invalid.
    bool isValid() const override { return grid_ && index_ < grid_->cellCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(grid_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid())
            return {};
        return grid_->cellSpokenText(index_);
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect cell = grid_->cellRect(index_).toAlignedRect();
        // cellRect is in viewport coordinates, so only the top-left corner is mapped to the screen
        // and the size is kept as it is.
        return {grid_->viewport()->mapToGlobal(cell.topLeft()), cell.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.selectable = true;
        const bool current = grid_->activeIndex() == index_;
        state.selected = current;
        // A current cell is always selected, but focused only while the grid holds keyboard focus.
        state.focused = current && grid_->hasFocus();
        // Cells scrolled out of view stay in the list; they are only flagged offscreen when their
        // rectangle misses the viewport.
        if (!grid_->cellRect(index_).intersects(QRectF(grid_->viewport()->rect())))
            state.offscreen = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }
    // Pressing a cell does what a click does: the player goes to its frame.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && isValid())
            grid_->activateCell(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<ThumbnailGrid> grid_;
    int index_;
};

// The index as the toolkit's interfaces count children; a grid never has more cells than an
// int counts.
int childIndex(qint64 index) {
    return int(index);
}

} // namespace

ThumbnailGridAccessible::ThumbnailGridAccessible(ThumbnailGrid* grid)
    : QAccessibleWidget(grid, QAccessible::List) {}

ThumbnailGridAccessible::~ThumbnailGridAccessible() {
    // Every id in cells_ was registered by child(); deleting by id also removes it from the
    // registry.
    for (const QAccessible::Id id : std::as_const(cells_))
        QAccessible::deleteAccessibleInterface(id);
}

void ThumbnailGridAccessible::announceCurrentCell(ThumbnailGrid& grid) {
    const qint64 index = grid.activeIndex();
    // Nothing is sent without an active accessibility client, without grid focus, or when the
    // active index is −1 or past the count, as with an empty model.
    if (!QAccessible::isActive() || !grid.hasFocus() || index < 0 || index >= grid.cellCount())
        return;
    QAccessibleEvent event(&grid, QAccessible::Focus);
    event.setChild(childIndex(index));
    QAccessible::updateAccessibility(&event);
}

void ThumbnailGridAccessible::announceCurrentCellName(ThumbnailGrid& grid) {
    const qint64 index = grid.activeIndex();
    // Unlike the focus announcement, a name change is reported even while the grid lacks focus.
    if (!QAccessible::isActive() || index < 0 || index >= grid.cellCount())
        return;
    QAccessibleEvent event(&grid, QAccessible::NameChanged);
    event.setChild(childIndex(index));
    QAccessible::updateAccessibility(&event);
}

ThumbnailGrid& ThumbnailGridAccessible::grid() const {
    return *static_cast<ThumbnailGrid*>(widget());
}

QString ThumbnailGridAccessible::text(QAccessible::Text t) const {
    QString own = QAccessibleWidget::text(t);
    // A name or description set on the widget itself wins over the strip's fixed texts.
    if (!own.isEmpty())
        return own;
    switch (t) {
    case QAccessible::Name:
        return StripCellTexts::listName();
    case QAccessible::Description:
        return StripCellTexts::listHint();
    default:
        return {};
    }
}

int ThumbnailGridAccessible::childCount() const {
    return childIndex(grid().cellCount());
}

QAccessibleInterface* ThumbnailGridAccessible::child(int index) const {
    if (index < 0 || index >= grid().cellCount())
        return nullptr;
    // Reusing the cached id keeps one interface per index, so a client sees the same object for a
    // cell across queries.
    if (const auto known = cells_.constFind(index); known != cells_.cend())
        return QAccessible::accessibleInterface(*known);
    const QAccessible::Id id =
        QAccessible::registerAccessibleInterface(new CellAccessible(&grid(), index));
    cells_.insert(index, id);
    return QAccessible::accessibleInterface(id);
}

int ThumbnailGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* cell = dynamic_cast<const CellAccessible*>(child);
    // Rejects interfaces of any other type, cells of another grid, and cells whose index is now
    // past the count.
    if (!cell || cell->grid() != &grid() || !cell->isValid())
        return -1;
    return cell->index();
}

QAccessibleInterface* ThumbnailGridAccessible::focusChild() const {
    if (!grid().hasFocus())
        return nullptr;
    // With no current cell the active index is −1, and child(−1) gives nullptr.
    return child(childIndex(grid().activeIndex()));
}

QAccessibleInterface* ThumbnailGridAccessible::childAt(int x, int y) const {
    const QPoint point = grid().viewport()->mapFromGlobal(QPoint(x, y));
    // cellAt answers −1 for a point on no cell; child(−1) then gives nullptr.
    return child(childIndex(grid().cellAt(point)));
}

} // namespace kf
