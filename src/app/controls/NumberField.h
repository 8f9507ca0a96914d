#pragma once

#include <QLineEdit>

namespace kf {

// A text field for one number of the view model, in the current locale's number format. Its
// validator keeps out what can never become a number; each keystroke that leaves a complete
// number stores it, while partial text ("" or "-") stores nothing and, once editing ends,
// gives way to the stored value again.
class NumberField : public QLineEdit {
    Q_OBJECT
public:
    // Shows the stored value, unless the text already means it: "1.50" being typed is left
    // alone when 1.5 is stored.
    void showStoredValue();

protected:
    // `validator` is owned by the field.
    NumberField(const QString& title, QValidator* validator, QWidget* parent);

    // Stores the number `text` means, if it means one.
    virtual void store(const QString& text) = 0;
    // Whether `text` means the stored number.
    virtual bool meansStoredValue(const QString& text) const = 0;
    // The stored number as text.
    virtual QString storedText() const = 0;

    void focusOutEvent(QFocusEvent* event) override;

private:
    void storeIfComplete(const QString& text);
};

} // namespace kf
