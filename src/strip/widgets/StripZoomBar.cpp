/*
 * Builds the zoom bar's row of zoom-out, slider, zoom-in and reset controls and ties each to the
 * model's zoom. The buttons move the model's level by its zoomStep or set it to 1, then emit
 * buttonClicked; the slider's integer position becomes a level by dividing by sliderScale. The
 * model's zoomLevelChanged comes back through showZoom, which moves the slider with its signals
 * blocked, so the model's own changes do not call setZoom again.
 */
#include "strip/widgets/StripZoomBar.h"

#include "strip/StripGeometry.h"
#include "strip/StripModel.h"
#include "strip/StripTransportTexts.h"
#include "ui/AppPalette.h"
#include "ui/SymbolIcon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include <cmath>

namespace kf {

namespace {

constexpr int kSpacing = 10;
constexpr int kPaddingX = 12;
constexpr int kPaddingY = 4;
constexpr int kZoomSymbol = 11;
constexpr int kResetSymbol = 10;
constexpr int kSliderMinimumWidth = 80;

// The buttons show only a symbol: assistive technology hears the menu command's name.
QToolButton* zoomButton(const QString& objectName, const QString& name, const QString& toolTip,
                        int symbolSize) {
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setAccessibleName(name);
    button->setAutoRaise(true);
    // No focus for the buttons, so a click leaves the keyboard with the strip.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(toolTip);
    button->setIconSize(QSize(symbolSize, symbolSize));
    return button;
}

} // namespace

StripZoomBar::StripZoomBar(StripModel& model, QWidget* parent)
    : QWidget(parent), model_(model),
      zoomOut_(zoomButton(QStringLiteral("zoomOutButton"), tr("Zoom Out"),
                          StripTransportTexts::zoomOutToolTip(), kZoomSymbol)),
      slider_(new QSlider(Qt::Horizontal)),
      zoomIn_(zoomButton(QStringLiteral("zoomInButton"), tr("Zoom In"),
                         StripTransportTexts::zoomInToolTip(), kZoomSymbol)),
      reset_(zoomButton(QStringLiteral("resetZoomButton"), tr("Reset Zoom"),
                        StripTransportTexts::resetZoomToolTip(), kResetSymbol)) {
    setObjectName(QStringLiteral("stripZoomBar"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    slider_->setObjectName(QStringLiteral("zoomSlider"));
    slider_->setAccessibleName(tr("Zoom"));
    // The slider covers the model's whole zoom range in hundredths of a level: a level of 1.25 is
    // position 125.
    slider_->setRange(int(StripGeometry::minimumZoom * sliderScale),
                      int(StripGeometry::maximumZoom * sliderScale));
    slider_->setFocusPolicy(Qt::NoFocus);
    slider_->setMinimumWidth(kSliderMinimumWidth);
    // Asks the macOS style for its mini-sized slider.
    slider_->setAttribute(Qt::WA_MacMiniSize);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kPaddingX, kPaddingY, kPaddingX, kPaddingY);
    row->setSpacing(kSpacing);
    row->addWidget(zoomOut_);
    // Stretch 1: the slider takes all the width the buttons leave.
    row->addWidget(slider_, 1);
    row->addWidget(zoomIn_);
    row->addWidget(reset_);

    connect(zoomOut_, &QToolButton::clicked, this, [this] {
        // Each button emits buttonClicked after changing the zoom, so the owner can hand the focus
        // back to the strip.
        model_.setZoom(model_.zoomLevel() - model_.zoomStep());
        Q_EMIT buttonClicked();
    });
    connect(zoomIn_, &QToolButton::clicked, this, [this] {
        model_.setZoom(model_.zoomLevel() + model_.zoomStep());
        Q_EMIT buttonClicked();
    });
    connect(reset_, &QToolButton::clicked, this, [this] {
        model_.setZoom(1);
        Q_EMIT buttonClicked();
    });
    // Only the person's moves zoom; showing the model's level does not feed back.
    connect(slider_, &QSlider::valueChanged, this,
            [this](int value) { model_.setZoom(double(value) / sliderScale); });
    connect(&model_, &StripModel::zoomLevelChanged, this, &StripZoomBar::showZoom);
    // Puts the slider at the model's level before any change arrives.
    showZoom(model_.zoomLevel());
    applyPalette();
}

void StripZoomBar::showZoom(double level) {
    const QSignalBlocker quiet(slider_);
    // Rounded, not truncated: a level of 1.249999 lands on 125, not 124.
    slider_->setValue(int(std::lround(level * sliderScale)));
}

void StripZoomBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyPalette();
}

void StripZoomBar::applyPalette() {
    // All three symbols share the secondary text colour and are redone with each palette change.
    const QColor tint = AppPalette::matching(palette()).textSecondary;
    zoomOut_->setIcon(symbolIcon(QStringLiteral("minus.magnifyingglass"), tint));
    zoomIn_->setIcon(symbolIcon(QStringLiteral("plus.magnifyingglass"), tint));
    reset_->setIcon(symbolIcon(QStringLiteral("arrow.counterclockwise"), tint));
    update();
}

void StripZoomBar::paintEvent(QPaintEvent*) {
    // The bar paints its own panel background across its whole rectangle.
    QPainter(this).fillRect(rect(), AppPalette::matching(palette()).panelBackground);
}

} // namespace kf
