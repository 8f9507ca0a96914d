#include "Overlay.h"

#include <QColorSpace>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>

// The font is compiled into this static library; a static library's resources are only
// registered when asked for, and the macro must be used outside any namespace.
static void registerOverlayFontResource() {
    Q_INIT_RESOURCE(overlay_font);
}

namespace kf {

namespace {

// Glyph outlines are taken at one fixed whole pixel size and scaled, so that fractional
// sizes are exact and nothing depends on the screen's DPI.
constexpr int kReferencePixels = 512;

constexpr double kOutlineFraction = 0.03;
constexpr double kMarginFraction = 0.4;
constexpr double kBackdropPadding = 0.2;
constexpr double kBackdropRadius = 0.15;
constexpr double kBackdropOpacity = 0.6;

// The family of the embedded font, loaded on first use. Until a QGuiApplication exists
// there is no font database, so a failed attempt is retried on the next call.
std::optional<QString> overlayFamily() {
    static std::once_flag resourceRegistered;
    static std::mutex mutex;
    static QString family;

    std::call_once(resourceRegistered, registerOverlayFontResource);
    const std::lock_guard lock(mutex);
    if (!family.isEmpty())
        return family;
    if (!qGuiApp) {
        // Say so once rather than leave every frame silently unstamped.
        static std::once_flag warned;
        std::call_once(warned, [] {
            qWarning("Time labels need a QGuiApplication; frames are left without them.");
        });
        return std::nullopt;
    }
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/overlay.ttf"));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        qWarning("The embedded overlay font could not be loaded; using the system font.");
        family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    } else {
        family = families.first();
    }
    return family;
}

struct ReferenceText {
    QFont font;
    double scale = 0;
};

std::optional<ReferenceText> referenceText(double fontSize) {
    if (!std::isfinite(fontSize) || fontSize <= 0)
        return std::nullopt;
    const std::optional<QString> family = overlayFamily();
    if (!family)
        return std::nullopt;
    QFont font(*family);
    font.setPixelSize(kReferencePixels);
    font.setWeight(QFont::Bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return ReferenceText{font, fontSize / kReferencePixels};
}

QPainterPath outlineOf(const ReferenceText& ref, const QString& text) {
    QPainterPath path;
    path.addText(0, QFontMetricsF(ref.font).ascent(), ref.font, text);
    return QTransform::fromScale(ref.scale, ref.scale).map(path);
}

QSizeF lineBoxOf(const ReferenceText& ref, const QString& text) {
    const QFontMetricsF metrics(ref.font);
    return QSizeF(metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent()) *
           ref.scale;
}

QRectF backdropOf(QPointF at, QSizeF lineBox, double fontSize) {
    const double padding = kBackdropPadding * fontSize;
    return QRectF(at, lineBox).adjusted(-padding, -padding, padding, padding);
}

// Everything the label paints, for the glyphs `placed` at `at`.
QRectF paintedExtent(const QPainterPath& placed, QPointF at, QSizeF lineBox, double fontSize,
                     OverlayStyle style) {
    if (style == OverlayStyle::backdrop)
        return backdropOf(at, lineBox, fontSize);
    const double outline = kOutlineFraction * fontSize;
    return placed.boundingRect().adjusted(-outline, -outline, outline, outline);
}

// `placed`: the glyphs in place; `lineBox`: their line box.
void paintLabel(QPainter& painter, const QPainterPath& placed, const QRectF& lineBox,
                double fontSize, OverlayStyle style) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (style == OverlayStyle::backdrop) {
        QColor shade(Qt::black);
        shade.setAlphaF(float(kBackdropOpacity));
        const double radius = kBackdropRadius * fontSize;
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawRoundedRect(backdropOf(lineBox.topLeft(), lineBox.size(), fontSize), radius,
                                radius);
        painter.fillPath(placed, Qt::white);
    } else {
        // Fill first, then the outline on top of it, centred on the glyph edges.
        painter.fillPath(placed, Qt::white);
        QPen pen(Qt::black, kOutlineFraction * fontSize);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.strokePath(placed, pen);
    }
    painter.restore();
}

} // namespace

QPainterPath overlayTextPath(const QString& text, double fontSize) {
    const std::optional<ReferenceText> ref = referenceText(fontSize);
    return ref ? outlineOf(*ref, text) : QPainterPath();
}

QSizeF overlayTextSize(const QString& text, double fontSize) {
    const std::optional<ReferenceText> ref = referenceText(fontSize);
    return ref ? lineBoxOf(*ref, text) : QSizeF();
}

void paintOverlayLabel(QPainter& painter, const QString& text, QPointF at, double fontSize,
                       OverlayStyle style) {
    if (const std::optional<ReferenceText> ref = referenceText(fontSize))
        paintLabel(painter, outlineOf(*ref, text).translated(at), QRectF(at, lineBoxOf(*ref, text)),
                   fontSize, style);
}

QImage renderOverlay(const QImage& image, const QString& text, OverlayPosition position,
                     double fontSize, OverlayStyle style) {
    const std::optional<ReferenceText> ref = referenceText(fontSize);
    if (image.isNull() || !ref)
        return image;

    // A 16-bit frame keeps its precision under the label.
    QImage out = image.convertToFormat(image.depth() == 64 ? QImage::Format_RGBA64
                                                           : QImage::Format_RGBA8888);
    if (out.isNull())
        return image;
    const QColorSpace srgb(QColorSpace::SRgb);
    if (out.colorSpace().isValid() && out.colorSpace() != srgb)
        out.convertToColorSpace(srgb);
    else
        out.setColorSpace(srgb);

    const double margin = kMarginFraction * fontSize;
    // Once half the margin exceeds the image, the rest of it still outweighs the outline
    // and any glyph overhang: nothing would show. Stopping here also keeps unbounded sizes
    // out of the path arithmetic, where they would overflow.
    if (margin / 2 >= std::min(out.width(), out.height()))
        return out;

    const QSizeF box = lineBoxOf(*ref, text);
    const bool left =
        position == OverlayPosition::bottomLeft || position == OverlayPosition::topLeft;
    const bool top = position == OverlayPosition::topLeft || position == OverlayPosition::topRight;
    // x and y place the line box's top-left corner, counted from the image's top-left.
    const double x = left ? margin : out.width() - box.width() - margin;
    const double y = top ? margin : out.height() - box.height() - margin;
    const QPointF at(x, y);
    const QPainterPath placed = outlineOf(*ref, text).translated(at);
    if (!paintedExtent(placed, at, box, fontSize, style).intersects(out.rect()))
        return out;

    QPainter painter(&out);
    if (!painter.isActive())
        return image;
    paintLabel(painter, placed, QRectF(at, box), fontSize, style);
    painter.end();
    return out;
}

} // namespace kf
