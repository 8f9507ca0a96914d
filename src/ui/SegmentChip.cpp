/*
 * Gives each chip an accessible interface with the RadioButton role, passing the parent through
 * withAccessibleInterface, and reports the chip's on state as checked. setOn changes the look
 * through ProButtonStyle and, when the state really changes while accessibility is active, sends a
 * state-change event for checked.
 */
#include "ui/SegmentChip.h"

#include "ui/AccessibleInterfaces.h"
#include "ui/ProButtonStyle.h"

#include <QAccessibleWidget>

namespace kf {

namespace {

class SegmentChipAccessible : public QAccessibleWidget {
public:
    explicit SegmentChipAccessible(SegmentChip* chip)
        : QAccessibleWidget(chip, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        // Without a set name, the button's label is used with mnemonic ampersands removed: "&Fit"
        // is read as "Fit".
        if (text.isEmpty() && t == QAccessible::Name)
            text = chip().text().remove(QLatin1Char('&'));
        return text;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = chip().isOn();
        return state;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        // A disabled chip ignores the press action, as it would a click.
        if (name == pressAction() && chip().isEnabled())
            chip().click();
    }

private:
    SegmentChip& chip() const { return *static_cast<SegmentChip*>(widget()); }
};

} // namespace

SegmentChip::SegmentChip(const QString& label, QWidget* parent)
    : QPushButton(label, withAccessibleInterface<SegmentChip, SegmentChipAccessible>(parent)) {}

bool SegmentChip::isOn() const {
    return ProButtonStyle::isOn(*this);
}

void SegmentChip::setOn(bool on) {
    // Read before the change, since the notification goes out only for an actual switch.
    const bool was = isOn();
    ProButtonStyle::setOn(*this, on);
    if (was == on || !QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace kf
