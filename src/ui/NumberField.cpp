#include "ui/NumberField.h"

namespace kf {

NumberField::NumberField(const QString& title, const QString& spokenName, QWidget* parent)
    : QLineEdit(parent) {
    setPlaceholderText(title);
    setAccessibleName(spokenName);
    setFixedWidth(80);
    // Return ends editing as leaving the field does.
    connect(this, &QLineEdit::returnPressed, this, [this] {
        showStoredValue();
        setHint(QString());
    });
    connect(this, &QLineEdit::textEdited, this, &NumberField::read);
}

void NumberField::showStoredValue() {
    // The store that a keystroke makes reports back here; the typed text stays while typing.
    if (storing_)
        return;
    if (!meansStoredValue(text()))
        setText(storedText());
}

void NumberField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    showStoredValue();
    setHint(QString());
}

void NumberField::read(const QString& text) {
    storing_ = true;
    const Reading reading = store(text);
    storing_ = false;
    setHint(reading.kind == Reading::Kind::refused ? reading.hint : QString());
    // A number beyond the range was stored at its limit: show the limit now, not later.
    if (reading.kind == Reading::Kind::number && !meansStoredValue(text))
        setText(storedText());
}

void NumberField::setHint(const QString& hint) {
    if (hint == hint_)
        return;
    hint_ = hint;
    setAccessibleDescription(hint_);
    Q_EMIT hintChanged(hint_);
}

} // namespace kf
