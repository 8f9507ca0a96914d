/*
 * Keeps a splitter's pane sizes in the settings. The constructor puts off finding the enclosing
 * splitter until the event loop runs. attach then reparents the helper to that splitter and
 * restores the stored sizes. It also turns each divider move into pendingSizes_. write saves those
 * sizes once, either when the 250 ms single-shot timer fires or when the helper is destroyed.
 */
#include "ui/SplitViewAutosaveHelper.h"

#include "app/AppSettings.h"

#include <QSplitter>
#include <QTimer>

namespace kf {

SplitViewAutosaveHelper::SplitViewAutosaveHelper(QString autosaveName, QWidget& placedIn)
    : QObject(&placedIn), autosaveName_(std::move(autosaveName)), writeTimer_(new QTimer(this)) {
    writeTimer_->setSingleShot(true);
    writeTimer_->setInterval(250);
    connect(writeTimer_, &QTimer::timeout, this, &SplitViewAutosaveHelper::write);
    // The zero-delay shot runs after the constructor returns, once the panes are in place. Its
    // context is `this`, a child of placedIn, so if placedIn is destroyed before the shot fires,
    // the call is dropped.
    QTimer::singleShot(0, this, [this, &placedIn] { attach(placedIn); });
}

SplitViewAutosaveHelper::~SplitViewAutosaveHelper() {
    // Saves a move that is still waiting on the timer, so the last position is not lost when the
    // splitter goes away.
    write();
}

void SplitViewAutosaveHelper::attach(QWidget& placedIn) {
    for (QWidget* widget = &placedIn; widget; widget = widget->parentWidget()) {
        if (auto* splitter = qobject_cast<QSplitter*>(widget)) {
            splitter_ = splitter;
            break;
        }
    }
    if (!splitter_)
        return;
    // Belong to the splitter from now on: the pane that placed us may be swapped out.
    setParent(splitter_);
    restore();
    // Each move restarts the timer. Only the sizes left after the divider has rested for 250 ms
    // are written.
    connect(splitter_, &QSplitter::splitterMoved, this, [this] {
        pendingSizes_.clear();
        for (int size : splitter_->sizes())
            pendingSizes_.append(QString::number(size));
        writeTimer_->start();
    });
    Q_EMIT attached();
}

void SplitViewAutosaveHelper::restore() {
    const QStringList stored = openSettings()->value(autosaveName_).toStringList();
    // A list whose length differs from the pane count is ignored, for example when nothing is
    // stored yet.
    if (stored.size() != splitter_->count())
        return;
    QList<int> sizes;
    for (const QString& text : stored) {
        bool ok = false;
        const int size = text.trimmed().toInt(&ok);
        // A hand-edited or foreign value leaves the default layout alone.
        if (!ok || size < 0 || size > 100'000)
            return;
        sizes.append(size);
    }
    splitter_->setSizes(sizes);
}

void SplitViewAutosaveHelper::write() {
    if (pendingSizes_.isEmpty())
        return;
    saveSetting(autosaveName_, pendingSizes_);
    pendingSizes_.clear();
}

} // namespace kf
