#include "media/MediaLog.h"

#include <QTest>

namespace {

QStringList passedOn;

void recordMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
    passedOn << text;
}

} // namespace

class TestMediaLog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt's word that the desktop has nothing to open a link or folder with joins the media
    // libraries' log, quiet unless KF_LOG=debug; every other message goes on as before.
    void desktopNoticesAreQuiet() {
        if (qEnvironmentVariableIsSet("KF_LOG"))
            QSKIP("The media libraries' log was asked for");
        const QtMessageHandler before = qInstallMessageHandler(recordMessage);
        kf::MediaLog::captureDesktopNotices();
        qWarning("Unable to detect a launcher for '%s'", "file:///tmp");
        qWarning("Unable to detect a web browser to launch '%s'", "https://example.com");
        qWarning("Something else went wrong");
        qInstallMessageHandler(before);
        QCOMPARE(passedOn, QStringList{QStringLiteral("Something else went wrong")});
    }
};

QTEST_GUILESS_MAIN(TestMediaLog)
#include "tst_medialog.moc"
