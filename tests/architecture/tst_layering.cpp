// Guards the layers: each source file may include only its own layer and those below it, widgets
// only from widget folders, and the shell only from the shell.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

enum class Layer { media = 1, extraction, models, views, frontEnds };

struct Location {
    Layer layer;
    bool isShell = false;
};

// Folders are named from the source root: "media/ffmpeg", "state/widgets", "cli".
std::optional<Location> locate(const QString& relativePath) {
    const QStringList parts = relativePath.split(QLatin1Char('/'));
    if (parts.size() == 1)
        return Location{Layer::frontEnds}; // main.cpp
    const QString top = parts.first();
    const bool inWidgets = parts.contains(QLatin1String("widgets"));
    if (top == QLatin1String("cli"))
        return Location{Layer::frontEnds};
    if (top == QLatin1String("ui"))
        return Location{Layer::views};
    if (top == QLatin1String("shell"))
        return Location{Layer::views, true};
    if (inWidgets)
        return Location{Layer::views};
    // The build's identity (version, commit, site) is known to every layer.
    if (top == QLatin1String("media") || top == QLatin1String("buildinfo"))
        return Location{Layer::media};
    if (top == QLatin1String("extraction"))
        return Location{Layer::extraction};
    static const QStringList models{"state",    "strip", "settings", "help",
                                    "feedback", "about", "app"};
    if (models.contains(top))
        return Location{Layer::models};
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
    case Layer::views:
        return QStringLiteral("views");
    case Layer::frontEnds:
        return QStringLiteral("front ends");
    }
    return {};
}

// Why `from` may not include `to`, or an empty string when it may.
QString violation(const QString& from, const Location& source, const Location& target) {
    if (from == QLatin1String("main.cpp"))
        return {};
    if (source.layer == Layer::frontEnds) {
        // The command line stands on the engine alone.
        if (target.layer > Layer::extraction && target.layer != Layer::frontEnds)
            return QStringLiteral("the command line uses only media and extraction, not %1")
                .arg(layerName(target.layer));
        return {};
    }
    if (target.layer > source.layer)
        return QStringLiteral("%1 includes %2, a layer above it")
            .arg(layerName(source.layer), layerName(target.layer));
    if (target.isShell && !source.isShell)
        return QStringLiteral("only the shell includes the shell");
    return {};
}

} // namespace

class TestLayering : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyIncludeRespectsTheLayers() {
        const QString root = QStringLiteral(KF_SOURCE_ROOT);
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
            QVERIFY2(source, qPrintable(relative + QStringLiteral(" lies in no known layer")));
            ++files;
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            int lineNumber = 0;
            while (!file.atEnd()) {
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
        QVERIFY2(files > 0, "no sources found");
        QVERIFY2(violations.isEmpty(), qPrintable(violations.join(QLatin1Char('\n'))));
    }

    // The rule itself, on made-up paths, so that a broken classifier cannot pass silently.
    void theRuleCatchesWhatItShould_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("extraction uses media") << "extraction/A.cpp"
                                               << "media/B.h" << true;
        QTest::newRow("media uses extraction") << "media/A.cpp"
                                               << "extraction/B.h" << false;
        QTest::newRow("ffmpeg back end uses widgets") << "media/ffmpeg/A.cpp"
                                                      << "media/widgets/B.h" << false;
        QTest::newRow("model uses a widget") << "state/A.cpp"
                                             << "state/widgets/B.h" << false;
        QTest::newRow("model uses a shared control") << "help/A.cpp"
                                                     << "ui/B.h" << false;
        QTest::newRow("pane uses a shared control") << "settings/widgets/A.cpp"
                                                    << "ui/B.h" << true;
        QTest::newRow("pane uses the shell") << "state/widgets/A.cpp"
                                             << "shell/B.h" << false;
        QTest::newRow("control uses the shell") << "ui/A.cpp"
                                                << "shell/B.h" << false;
        QTest::newRow("shell uses a pane") << "shell/A.cpp"
                                           << "state/widgets/B.h" << true;
        QTest::newRow("command line uses a model") << "cli/A.cpp"
                                                   << "state/B.h" << false;
        QTest::newRow("command line uses extraction") << "cli/A.cpp"
                                                      << "extraction/B.h" << true;
        QTest::newRow("main uses the shell") << "main.cpp"
                                             << "shell/B.h" << true;
    }

    void theRuleCatchesWhatItShould() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, allowed);
        const auto source = locate(from);
        const auto target = locate(to);
        QVERIFY(source && target);
        QCOMPARE(violation(from, *source, *target).isEmpty(), allowed);
    }
};

QTEST_GUILESS_MAIN(TestLayering)
#include "tst_layering.moc"
