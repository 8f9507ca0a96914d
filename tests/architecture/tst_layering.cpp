// Guards the layers: each source file may include only its own layer and those below it. The
// widgets stand on three floors of their own: the palette and shared controls (ui) at the bottom,
// the panes and dialogs (every */widgets folder) above them, the shell that composes the window
// at the top.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// The enumerators run from bottom to top, starting at 1, and violation compares them with < and >,
// so a new layer has to go in at its height.
enum class Layer { media = 1, extraction, models, sharedControls, panes, shell, frontEnds };

// Folders are named from the source root: "media/ffmpeg", "state/widgets", "cli".
std::optional<Layer> locate(const QString& relativePath) {
    // The path is relative to the source root: "state/widgets/X.h" splits into state, widgets and
    // X.h.
    const QStringList parts = relativePath.split(QLatin1Char('/'));
    if (parts.size() == 1)
        return Layer::frontEnds; // main.cpp, WindowMain.cpp
    const QString top = parts.first();
    if (top == QLatin1String("cli"))
        return Layer::frontEnds;
    if (top == QLatin1String("shell"))
        return Layer::shell;
    if (top == QLatin1String("ui"))
        return Layer::sharedControls;
    // A folder named widgets anywhere in the path makes the file a pane. This is checked after
    // cli, shell and ui but before the top folder's own layer, so "media/widgets/B.h" is a pane,
    // not media.
    if (parts.contains(QLatin1String("widgets")))
        return Layer::panes;
    // The build's identity (version, commit, site) and the choice of language are known to every
    // layer.
    if (top == QLatin1String("media") || top == QLatin1String("buildinfo") ||
        top == QLatin1String("i18n"))
        return Layer::media;
    if (top == QLatin1String("extraction"))
        return Layer::extraction;
    // These top folders share the models floor, between extraction and the shared controls.
    static const QStringList models{"state",    "strip", "settings", "help",
                                    "feedback", "about", "app"};
    if (models.contains(top))
        return Layer::models;
    // Anything else has no layer: a source file there fails the main test, and an include of it is
    // skipped.
    return std::nullopt;
}

QString layerName(Layer layer) {
    switch (layer) {
    case Layer::media:
        return QStringLiteral("media");
    case Layer::extraction:
        return QStringLiteral("extraction");
    case Layer::models:
        return QStringLiteral("models");
    case Layer::sharedControls:
        return QStringLiteral("shared controls");
    case Layer::panes:
        return QStringLiteral("panes");
    case Layer::shell:
        return QStringLiteral("shell");
    case Layer::frontEnds:
        return QStringLiteral("front ends");
    }
    // Reached only for a value outside the enumerators.
    return {};
}

// Why `from` may not include `to`, or an empty string when it may.
QString violation(const QString& from, Layer source, Layer target) {
    // The window's module composes the window; the program only opens it, and stays clear of
    // the widgets and their libraries.
    if (from == QLatin1String("WindowMain.cpp"))
        return {};
    // These files are matched by name before their layer is checked, because locate puts main.cpp
    // and WindowMain.cpp among the front ends yet they have rules of their own.
    if (from == QLatin1String("main.cpp")) {
        // main.cpp may include media, extraction, models and other front ends such as cli. It may
        // not include shared controls, panes or the shell.
        if (target > Layer::models && target != Layer::frontEnds)
            return QStringLiteral("the program opens the window's module and uses no %1")
                .arg(layerName(target));
        return {};
    }
    // The command line may include media, extraction and other front ends. cli including
    // extraction passes, and cli including state is reported.
    if (source == Layer::frontEnds) {
        // The command line stands on the engine alone.
        if (target > Layer::extraction && target != Layer::frontEnds)
            return QStringLiteral("the command line uses only media and extraction, not %1")
                .arg(layerName(target));
        return {};
    }
    // Any other file may include its own layer and those below it. A pane may include another
    // folder's pane, but a model may not include ui.
    if (target > source)
        return QStringLiteral("%1 includes %2, a layer above it")
            .arg(layerName(source), layerName(target));
    return {};
}

} // namespace

class TestLayering : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyIncludeRespectsTheLayers() {
        // The source root comes in as a compile-time definition, so the test reads the tree it was
        // built from.
        const QString root = QStringLiteral(KF_SOURCE_ROOT);
        // Only quoted includes match, with optional blanks around the #, and the path inside the
        // quotes is captured. Angle-bracket includes of Qt and system headers never match.
        static const QRegularExpression include(
            QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""));
        QStringList violations;
        int files = 0;
        QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = QDir(root).relativeFilePath(path);
            const auto source = locate(relative);
            // Every source file has to have a layer. The first one without a layer stops the test
            // before its includes are read.
            QVERIFY2(source, qPrintable(relative + QStringLiteral(" lies in no known layer")));
            ++files;
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            int lineNumber = 0;
            while (!file.atEnd()) {
                // readLine keeps the line ending, which does not matter here because the pattern
                // is anchored only at the start.
                const QString line = QString::fromUtf8(file.readLine());
                ++lineNumber;
                const auto match = include.match(line);
                if (!match.hasMatch())
                    continue;
                QString included = match.captured(1);
                // A bare name is a neighbour in the same folder.
                if (!included.contains(QLatin1Char('/')))
                    included = QFileInfo(relative).path() + QLatin1Char('/') + included;
                if (!QFileInfo::exists(root + QLatin1Char('/') + included))
                    continue; // generated headers (moc, resources) belong to their includer
                const auto target = locate(included);
                // An existing header outside every layer is not judged here.
                if (!target)
                    continue;
                const QString why = violation(relative, *source, *target);
                if (!why.isEmpty())
                    violations << QStringLiteral("%1:%2: includes \"%3\": %4")
                                      .arg(relative)
                                      .arg(lineNumber)
                                      .arg(match.captured(1), why);
            }
        }
        // Guards against a wrong source root, which would otherwise pass with nothing checked.
        QVERIFY2(files > 0, "no sources found");
        QVERIFY2(violations.isEmpty(), qPrintable(violations.join(QLatin1Char('\n'))));
    }

    // The rule itself, on made-up paths, so that a broken classifier cannot pass silently.
    void theRuleCatchesWhatItShould_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("allowed");
        // Each row gives a made-up includer, the path it includes, and whether the rule allows it.
        // The files need not exist, because locate only splits names.
        QTest::newRow("extraction uses media") << "extraction/A.cpp"
                                               << "media/B.h" << true;
        QTest::newRow("media uses extraction") << "media/A.cpp"
                                               << "extraction/B.h" << false;
        // A widgets folder under media still makes a pane, so the media back end may not include
        // it.
        QTest::newRow("ffmpeg back end uses widgets") << "media/ffmpeg/A.cpp"
                                                      << "media/widgets/B.h" << false;
        QTest::newRow("model uses a widget") << "state/A.cpp"
                                             << "state/widgets/B.h" << false;
        QTest::newRow("model uses the palette") << "app/A.cpp"
                                                << "ui/B.h" << false;
        QTest::newRow("shared control uses a model") << "ui/A.cpp"
                                                     << "app/B.h" << true;
        QTest::newRow("shared control uses a pane") << "ui/A.cpp"
                                                    << "media/widgets/B.h" << false;
        QTest::newRow("pane uses a shared control") << "settings/widgets/A.cpp"
                                                    << "ui/B.h" << true;
        // Panes of different folders share one layer, so they may include each other.
        QTest::newRow("pane uses another room's pane") << "state/widgets/A.cpp"
                                                       << "strip/widgets/B.h" << true;
        QTest::newRow("pane uses the shell") << "state/widgets/A.cpp"
                                             << "shell/B.h" << false;
        QTest::newRow("shared control uses the shell") << "ui/A.cpp"
                                                       << "shell/B.h" << false;
        QTest::newRow("model uses the shell") << "app/A.cpp"
                                              << "shell/B.h" << false;
        QTest::newRow("shell uses a pane") << "shell/A.cpp"
                                           << "state/widgets/B.h" << true;
        QTest::newRow("shell uses a shared control") << "shell/A.cpp"
                                                     << "ui/B.h" << true;
        QTest::newRow("command line uses a model") << "cli/A.cpp"
                                                   << "state/B.h" << false;
        QTest::newRow("command line uses a shared control") << "cli/A.cpp"
                                                            << "ui/B.h" << false;
        QTest::newRow("command line uses extraction") << "cli/A.cpp"
                                                      << "extraction/B.h" << true;
        QTest::newRow("main uses a model") << "main.cpp"
                                           << "app/B.h" << true;
        QTest::newRow("main uses the command line") << "main.cpp"
                                                    << "cli/B.h" << true;
        QTest::newRow("main uses the shell") << "main.cpp"
                                             << "shell/B.h" << false;
        QTest::newRow("main uses a pane") << "main.cpp"
                                          << "state/widgets/B.h" << false;
        // WindowMain.cpp is exempt from every rule, even though it locates as a front end.
        QTest::newRow("window module uses the shell") << "WindowMain.cpp"
                                                      << "shell/B.h" << true;
    }

    void theRuleCatchesWhatItShould() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, allowed);
        const auto source = locate(from);
        const auto target = locate(to);
        QVERIFY(source && target);
        // The check runs on locate and violation directly, without reading any file, so it tests
        // the classifier and the rule alone.
        QCOMPARE(violation(from, *source, *target).isEmpty(), allowed);
    }
};

// Runs with a core application only, because the test reads files and shows no widgets.
QTEST_GUILESS_MAIN(TestLayering)
#include "tst_layering.moc"
