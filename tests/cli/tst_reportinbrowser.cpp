// The report of a batch opened in a real browser, headless Chromium: the page renders, shows
// the sheet picture of every video that wrote files, and raises no script error.

#include "RunProgram.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using kf::test::runProgram;

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Records on the page's root element what the browser made of it once it has loaded: the size
// of each picture as decoded ("broken" for one that is not), and how many errors were raised.
const QByteArray kProbe = QByteArrayLiteral(
    "<script>const kfErrors = [];"
    "window.addEventListener('error', e => kfErrors.push(e.message || 'a resource failed'),"
    " true);"
    "window.addEventListener('load', () => {"
    " const root = document.documentElement;"
    " root.dataset.pictures = [...document.images].map(i => i.complete && i.naturalWidth > 0 ?"
    " i.naturalWidth + 'x' + i.naturalHeight : 'broken').join(' ');"
    " root.dataset.errors = kfErrors.join(' | ') || 'none'; });</script>");

QString attribute(const QString& dom, const QString& name) {
    const QRegularExpression pattern(QStringLiteral("<html[^>]* data-%1=\"([^\"]*)\"").arg(name));
    return pattern.match(dom).captured(1);
}

} // namespace

class ReportInBrowserTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reportRendersInChromium() {
        const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        if (chromium.isEmpty())
            QSKIP("Chromium is not installed (scripts/install-deps --tests installs it)");
        QTemporaryDir work;
        const QString in = work.filePath(QStringLiteral("in"));
        QVERIFY(QDir().mkpath(in));
        const QStringList videos{in + "/first.mp4", in + "/second <b>&amp;.mp4"};
        for (const QString& video : videos)
            QVERIFY(QFile::copy(kf::test::indexedClip(QStringLiteral("report-2s.mp4"), 2), video));
        const QString bad = kf::test::notAVideo(QStringLiteral("report-browser-bad.mp4"));
        QVERIFY(QDir().mkpath(work.filePath(QStringLiteral("stills"))));
        const QString page = work.filePath(QStringLiteral("report.html"));
        const kf::test::ProgramRun run =
            runProgram(QStringList{"export", "--every", "1", "-o", work.filePath("stills/{name}"),
                                   "--report", page} +
                       videos + QStringList{bad});
        QCOMPARE(run.exitCode, 3);

        // The page as written, with the probe first in its head.
        QByteArray html = readAll(page);
        const qsizetype head = html.indexOf("<head>");
        QVERIFY(head > 0);
        html.insert(head + 6, kProbe);
        const QString probed = work.filePath(QStringLiteral("probed.html"));
        QFile file(probed);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(html) == html.size());
        file.close();

        // Without the sandbox: it needs user namespaces, which containers and root lack, and
        // the page is our own.
        QProcess browser;
        browser.start(chromium, {"--headless", "--no-sandbox", "--disable-gpu",
                                 "--user-data-dir=" + work.filePath(QStringLiteral("profile")),
                                 "--virtual-time-budget=10000", "--dump-dom",
                                 QUrl::fromLocalFile(probed).toString()});
        QVERIFY2(browser.waitForFinished(180'000), "Chromium did not finish");
        const QString dom = QString::fromUtf8(browser.readAllStandardOutput());
        QVERIFY2(browser.exitCode() == 0 && !dom.isEmpty(),
                 qPrintable(QString::fromUtf8(browser.readAllStandardError()).right(2000)));

        QCOMPARE(attribute(dom, QStringLiteral("errors")), QStringLiteral("none"));
        const QStringList pictures =
            attribute(dom, QStringLiteral("pictures")).split(' ', Qt::SkipEmptyParts);
        QCOMPARE(pictures.size(), videos.size());
        for (const QString& picture : pictures)
            QVERIFY2(
                QRegularExpression(QStringLiteral("^900x[1-9][0-9]*$")).match(picture).hasMatch(),
                qPrintable(picture));
        // Every video has its part, the names shown as they are, not read as markup.
        QCOMPARE(dom.count(QStringLiteral("<section>")), 3);
        QVERIFY(dom.contains(QStringLiteral("second &lt;b&gt;&amp;amp;.mp4")));
        QVERIFY(dom.contains(QString::fromUtf8("Done — wrote 3 PNGs")));
        QVERIFY(dom.contains(QStringLiteral("Failed: ")));
    }
};

QTEST_GUILESS_MAIN(ReportInBrowserTest)
#include "tst_reportinbrowser.moc"
