/*
 * A line edit tied to one stored number through three subclass hooks: user edits that validate as
 * Acceptable go to store, and losing focus restores storedText unless the text already means the
 * stored value.
 */
#include "app/controls/NumberField.h"

#include <QValidator>

namespace kf {

NumberField::NumberField(const QString& title, QValidator* validator, QWidget* parent)
    : QLineEdit(parent) {
    validator->setParent(this);
    setValidator(validator);
    setPlaceholderText(title);
    setAccessibleName(title);
    setFixedWidth(80);
    // textEdited fires only for user edits, not for setText, so showing the stored value never
    // stores it back.
    connect(this, &QLineEdit::textEdited, this, &NumberField::storeIfComplete);
}

void NumberField::showStoredValue() {
    if (!meansStoredValue(text()))
        setText(storedText());
}

void NumberField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    showStoredValue();
}

void NumberField::storeIfComplete(const QString& text) {
    QString checked = text;
    int position = cursorPosition();
    if (validator()->validate(checked, position) == QValidator::Acceptable)
        store(text);
}

} // namespace kf
