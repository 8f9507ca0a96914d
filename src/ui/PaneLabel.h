#pragma once

#include <QLabel>

namespace kf {

// A label in one of the pane's text styles, coloured textPrimary or textSecondary of the
// application palette, following the palette when the appearance changes.
class PaneLabel : public QLabel {
    Q_OBJECT
public:
    enum class Style {
        body,
        callout, // field units, titles of rows, the empty-list text
        caption, // hints, paths, the footer's lines
        header,  // section headers: small, semibold, tracked
        title,   // the one large line of an empty state
        readout, // a live value such as the timecode: light weight
        footnote // the smallest text, such as a count beside a control
    };
    enum class Tone { primary, secondary };

    explicit PaneLabel(const QString& text = {}, Style style = Style::body,
                       Tone tone = Tone::primary, QWidget* parent = nullptr);

    Tone tone() const { return tone_; }
    void setTone(Tone tone);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTone();

    Tone tone_;
};

// A section's title, shown in upper case.
PaneLabel* sectionHeader(const QString& title);

// The same styling for text that is no PaneLabel (a button's, a readout of a size of its own):
// `base` at `pixels` (pixels, not points, for the reason PaneLabel gives) and `weight`.
QFont pixelFont(const QFont& base, int pixels, QFont::Weight weight = QFont::Normal);
// Colours a label's or a button's text; the disabled group keeps the palette's dimmed text.
void setTextColour(QWidget& widget, const QColor& colour);

} // namespace kf
