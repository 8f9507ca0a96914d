#pragma once

#include <QLineEdit>

namespace kf {

// A text field for one number of the view model, which never shows one number while storing
// another. Every keystroke is read: a number within the field's range is stored; one beyond it
// is stored at the nearest limit and the field shows that limit at once; text with no number in
// it yet ("", "-") stores the field's empty value; text that is not a number the field takes
// ("1.5" for whole frames, letters) stores nothing and says why in hint(). When editing ends
// the field shows the stored value again and the hint goes.
class NumberField : public QLineEdit {
    Q_OBJECT
public:
    // Shows the stored value, unless the text already means it: "1.50" being typed is left
    // alone when 1.5 is stored.
    void showStoredValue();
    // Why the text is not stored; empty while it is.
    const QString& hint() const { return hint_; }

Q_SIGNALS:
    void hintChanged(const QString& hint);

protected:
    // `title` is shown while the field is empty; assistive technology hears `spokenName`, which
    // names the unit ("Interval in seconds"), and then why a text is refused.
    NumberField(const QString& title, const QString& spokenName, QWidget* parent);

    // What a text means to the field.
    struct Reading {
        enum class Kind {
            number,      // stored (clamped into range)
            noNumberYet, // nothing typed that makes a number: the empty value is stored
            refused      // not taken; `hint` says why
        };
        Kind kind = Kind::refused;
        QString hint;
    };

    // Reads `text` and stores what it means.
    virtual Reading store(const QString& text) = 0;
    // Whether `text` means the stored number.
    virtual bool meansStoredValue(const QString& text) const = 0;
    // The stored number as text.
    virtual QString storedText() const = 0;

    void focusOutEvent(QFocusEvent* event) override;

private:
    void read(const QString& text);
    void setHint(const QString& hint);

    QString hint_;
    bool storing_ = false;
};

} // namespace kf
