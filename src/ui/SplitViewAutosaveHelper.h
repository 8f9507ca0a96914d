#pragma once

#include <QObject>
#include <QPointer>
#include <QSplitter>
#include <QString>
#include <QStringList>

class QTimer;
class QWidget;

namespace kf {

// Makes the divider position of the splitter that encloses a widget survive a restart: the
// pane sizes are stored in the settings under `autosaveName` whenever the user moves the divider
// and put back when the helper finds the splitter again. It looks for the splitter on the next
// turn of the event loop, when the panes are in place: the first QSplitter among `placedIn` and
// its ancestors. Where no splitter encloses it, it does nothing.
class SplitViewAutosaveHelper : public QObject {
    Q_OBJECT
public:
    SplitViewAutosaveHelper(QString autosaveName, QWidget& placedIn);
    ~SplitViewAutosaveHelper() override;

    QSplitter* splitter() const { return splitter_; }

Q_SIGNALS:
    // The splitter was found and its stored position (if any) put back.
    void attached();

private:
    void attach(QWidget& placedIn);
    void restore();
    void write();

    QString autosaveName_;
    QPointer<QSplitter> splitter_;
    // A drag moves the divider many times a second; the file is written once it comes to rest.
    QTimer* writeTimer_;
    QStringList pendingSizes_;
};

} // namespace kf
