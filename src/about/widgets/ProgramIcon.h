#pragma once

#include <QColor>
#include <QIcon>

namespace kf {

// The program's icon as the window system knows it (the application's window icon); until the
// program has one, a plain rounded tile in `accent` with a film frame, so the About window
// never shows a hole.
QIcon programIcon(const QColor& accent);

} // namespace kf
