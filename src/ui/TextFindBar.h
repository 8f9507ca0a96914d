#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QTextEdit;
class QToolButton;

namespace kf {

class FindIndicator;

// The find bar of a read-only text view: Ctrl+F (or the platform's Find key) shows it at the
// view's top-right corner, in a band the view may keep clear of text (see bandChanged), typing
// searches as one types, Return and F3 go to the next match, Shift with them to the previous one,
// both wrapping around; Escape hides it and gives the focus back to the text. The text's own
// highlighting is left alone: a match is shown as the selection and flashed by the bar's find
// indicator, which the view may flash for its own finds too.
class TextFindBar : public QFrame {
    Q_OBJECT
public:
    explicit TextFindBar(QTextEdit* text);

    void open();
    void close();
    // Searches from the selection onwards (or backwards), wrapping at the ends.
    bool findNext();
    bool findPrevious();

    QLineEdit& field() const { return *field_; }
    FindIndicator& indicator() const { return *indicator_; }
    // "2 of 5", "Not found", or empty without a query.
    QString statusText() const;

Q_SIGNALS:
    // The height of the band the open bar takes at the top of the view; 0 once it is closed.
    void bandChanged(int height);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool find(bool backwards, bool fromSelectionStart);
    void place();
    void updateStatus(bool found);

    QTextEdit* text_;
    QLineEdit* field_;
    QLabel* status_;
    QToolButton* previous_;
    QToolButton* next_;
    FindIndicator* indicator_;
};

} // namespace kf
