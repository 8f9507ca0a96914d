/*
 * Gives every splitter handle an accessibility interface with the separator role, installed once
 * through the factory helper so it replaces the toolkit's own role for handles.
 */
#include "ui/AccessibleInterfaces.h"

#include <QAccessibleWidget>
#include <QSplitterHandle>

namespace kf {

namespace {

class SplitterHandleAccessible : public QAccessibleWidget {
public:
    explicit SplitterHandleAccessible(QSplitterHandle* handle)
        : QAccessibleWidget(handle, QAccessible::Separator) {}
};

} // namespace

void installToolkitAccessibleInterfaces() {
    installAccessibleInterface<QSplitterHandle, SplitterHandleAccessible>();
}

} // namespace kf
