#include "state/widgets/FrameCopyShortcut.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>
#include <optional>

namespace kf {

namespace {

// Whether a text widget has selected text; nothing for widgets that show no text to select.
std::optional<bool> textSelection(QObject* object) {
    if (auto* edit = qobject_cast<QLineEdit*>(object))
        return edit->hasSelectedText();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(object)) {
        const auto* edit = spin->findChild<QLineEdit*>();
        return edit && edit->hasSelectedText();
    }
    if (auto* combo = qobject_cast<QComboBox*>(object)) {
        if (!combo->isEditable())
            return std::nullopt;
        return combo->lineEdit() && combo->lineEdit()->hasSelectedText();
    }
    if (auto* edit = qobject_cast<QTextEdit*>(object))
        return edit->textCursor().hasSelection();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(object))
        return edit->textCursor().hasSelection();
    if (auto* label = qobject_cast<QLabel*>(object)) {
        if (label->textInteractionFlags() & Qt::TextSelectableByKeyboard ||
            label->textInteractionFlags() & Qt::TextSelectableByMouse)
            return label->hasSelectedText();
    }
    return std::nullopt;
}

} // namespace

FrameCopyShortcut::FrameCopyShortcut(QWidget& scope, std::function<void()> copyFrame)
    : QObject(&scope), scope_(scope), shortcut_(new QShortcut(QKeySequence::Copy, &scope)) {
    shortcut_->setContext(Qt::WindowShortcut);
    connect(shortcut_, &QShortcut::activated, this, [this, copyFrame = std::move(copyFrame)] {
        Q_EMIT frameCopyStarted();
        copyFrame();
    });
    // Text widgets claim Ctrl+C before any shortcut sees it, selection or not; only the
    // application sees that claim before they do.
    qApp->installEventFilter(this);
}

FrameCopyShortcut::~FrameCopyShortcut() {
    qApp->removeEventFilter(this);
}

void FrameCopyShortcut::setEnabled(bool enabled) {
    shortcut_->setEnabled(enabled);
}

bool FrameCopyShortcut::isEnabled() const {
    return shortcut_->isEnabled();
}

bool FrameCopyShortcut::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride || !shortcut_->isEnabled())
        return false;
    if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != scope_.window())
        return false;
    // Stopping the claim of a text widget with nothing selected lets the shortcut have the key.
    return textSelection(widget) == false;
}

} // namespace kf
