#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>

namespace kf {

// Has the toolkit build an `Interface` (constructed from a `Widget*`) for every widget of class
// `Widget` and no other. Call it before the first such widget exists: the toolkit keeps the
// first interface it makes for a widget, even one made while the widget was being built.
template <class Widget, class Interface> void installAccessibleInterface() {
    [[maybe_unused]] static const bool installed =
        (QAccessible::installFactory(
             [](const QString& className, QObject* object) -> QAccessibleInterface* {
                 if (className != QLatin1String(Widget::staticMetaObject.className()) ||
                     !object->isWidgetType())
                     return nullptr;
                 return new Interface(static_cast<Widget*>(object));
             }),
         true);
}

// For a widget's base-class initialiser, so that the interface is known before the widget
// exists: `QPushButton(withAccessibleInterface<Chip, ChipAccessible>(parent))`.
template <class Widget, class Interface> QWidget* withAccessibleInterface(QWidget* parent) {
    installAccessibleInterface<Widget, Interface>();
    return parent;
}

// The interfaces the toolkit lacks for its own widgets, for the whole program: a splitter's
// handle becomes a separator (the toolkit's role for it is one the desktop's accessibility bus
// has no word for). Called once, before the first window is built.
void installToolkitAccessibleInterfaces();

} // namespace kf
