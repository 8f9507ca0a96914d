#pragma once

#include <QObject>

namespace kf {

// Long plain-text tooltips wrap at a readable width instead of running across the screen as one
// line: they are broken at whole words into lines of at most longestLine characters (line breaks
// of their own kept). Installed once
// for the whole application; short and rich-text tooltips are left as they are.
class ReadableToolTips : public QObject {
    Q_OBJECT
public:
    explicit ReadableToolTips(QObject* parent = nullptr);
    ~ReadableToolTips() override;

    // A line of more characters than this is wrapped.
    static constexpr int longestLine = 72;
    // The text the tooltip shows for `toolTip`: unchanged unless it is plain and has a long line.
    static QString readable(const QString& toolTip);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace kf
