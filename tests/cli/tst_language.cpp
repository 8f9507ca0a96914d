// The command line in the user's language: its messages follow LANGUAGE or LANG, and what
// programs read (JSON, CSV) stays byte for byte what an English run prints.

#include "RunProgram.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using kf::test::ProgramOptions;
using kf::test::ProgramRun;
using kf::test::runProgram;

namespace {

QString clip() {
    return kf::test::indexedClip(QStringLiteral("language-clip.mp4"), 1);
}

// The tests run in English (LC_ALL=C.UTF-8, no LANGUAGE); `setting` is "LANGUAGE=de" or
// "LANG=es_ES.UTF-8", the way a desktop names its language.
ProgramOptions inLanguage(const QString& setting) {
    ProgramOptions options;
    if (setting.isEmpty())
        return options;
    const QString name = setting.section(QLatin1Char('='), 0, 0);
    if (name == QLatin1String("LANG"))
        options.environment.remove(QStringLiteral("LC_ALL"));
    options.environment.insert(name, setting.section(QLatin1Char('='), 1));
    return options;
}

// "{clip}" and "{folder}" in the arguments stand for the fixture and an empty folder.
QStringList filledIn(const QStringList& arguments, const QString& folder) {
    QStringList filled;
    for (QString argument : arguments)
        filled << argument.replace(QStringLiteral("{clip}"), clip())
                      .replace(QStringLiteral("{folder}"), folder);
    return filled;
}

} // namespace

class LanguageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(!clip().isEmpty()); }

    // A German or Spanish desktop gets the errors, summaries and help in its language, with the
    // same exit status as in English.
    void messages_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("translated");

        const QStringList noVideo{"export", "-o", "{folder}"};
        QTest::newRow("usage error, LANGUAGE=de")
            << "LANGUAGE=de" << noVideo << "Name at least one video to export from."
            << "Nennen Sie mindestens ein Video, aus dem exportiert werden soll.";
        QTest::newRow("usage error, LANG=es_ES")
            << "LANG=es_ES.UTF-8" << noVideo << "Name at least one video to export from."
            << "Indica al menos un vídeo del que exportar.";
        const QStringList badNumber{"export", "{clip}", "-o", "{folder}", "--jobs", "0"};
        QTest::newRow("option value, placeholders filled")
            << "LANGUAGE=es" << badNumber << "--jobs takes a whole number from 1 to 256, not “0”."
            << "--jobs admite un número entero de 1 a 256, no «0».";
        const QStringList export2{"export", "{clip}", "-o", "{folder}", "--every", "0.5"};
        QTest::newRow("summary with a plural, de")
            << "LANGUAGE=de" << export2 << "Done — wrote 3 PNGs"
            << "Fertig — 3 PNGs geschrieben";
        QTest::newRow("summary with a plural, es")
            << "LANGUAGE=es" << export2 << "Done — wrote 3 PNGs"
            << "Listo: se escribieron 3 PNG";
        const QStringList export1{"export", "{clip}", "-o", "{folder}", "--at", "0.5"};
        QTest::newRow("summary in the singular, es")
            << "LANGUAGE=es" << export1 << "Done — wrote 1 PNG"
            << "Listo: se escribió 1 PNG";
        QTest::newRow("an engine error")
            << "LANGUAGE=de" << QStringList{"export", "/nonexistent/holiday.mp4", "-o", "{folder}"}
            << "Cannot read “holiday.mp4”: "
            << "„holiday.mp4“ kann nicht gelesen werden: ";
        QTest::newRow("help") << "LANGUAGE=es" << QStringList{"--help"} << "Commands:\n"
                              << "Órdenes:\n  export    escribir imágenes fijas de vídeos\n";
        // Said before the window's application starts, in the user's language all the same.
        QTest::newRow("window refusal")
            << "LANGUAGE=de" << QStringList{"holiday"} << "is not a command or a video file"
            << "„holiday“ ist weder ein Befehl noch eine Videodatei";
        // A language the program does not ship falls back to English.
        QTest::newRow("unshipped language")
            << "LANGUAGE=fr" << noVideo << "Name at least one video to export from."
            << "Name at least one video to export from.";
    }
    void messages() {
        QFETCH(QString, setting);
        QFETCH(QStringList, arguments);
        QFETCH(QString, english);
        QFETCH(QString, translated);

        QTemporaryDir englishFolder, translatedFolder;
        const ProgramRun inEnglish =
            runProgram(filledIn(arguments, englishFolder.path()), inLanguage({}));
        const ProgramRun inTheirs =
            runProgram(filledIn(arguments, translatedFolder.path()), inLanguage(setting));
        QVERIFY(!inEnglish.crashed && !inTheirs.crashed);
        QVERIFY2((inEnglish.out + inEnglish.err).contains(english),
                 qPrintable(inEnglish.out + inEnglish.err));
        QVERIFY2((inTheirs.out + inTheirs.err).contains(translated),
                 qPrintable(inTheirs.out + inTheirs.err));
        QCOMPARE(inTheirs.exitCode, inEnglish.exitCode);
    }

    // JSON and CSV are read by programs: every byte, the people's texts inside them included,
    // is the English run's.
    void machineOutput_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("arguments");

        QTest::newRow("probe --json") << "LANGUAGE=de" << QStringList{"probe", "--json", "{clip}"};
        QTest::newRow("scenes --csv") << "LANGUAGE=es" << QStringList{"scenes", "--csv", "{clip}"};
        QTest::newRow("export --dry-run --json")
            << "LANG=de_DE.UTF-8" << QStringList{"export",  "{clip}", "-o",        "{folder}",
                                                 "--every", "0.5",    "--dry-run", "--json"};
        // A failure's status and error, the system's reason included, are texts for people
        // that a program reads as data.
        QTest::newRow("export --json, a failure")
            << "LANGUAGE=de"
            << QStringList{"export", "/nonexistent/holiday.mp4", "-o", "{folder}", "--json"};
    }
    void machineOutput() {
        QFETCH(QString, setting);
        QFETCH(QStringList, arguments);

        QTemporaryDir folder;
        const QStringList filled = filledIn(arguments, folder.path());
        const ProgramRun inEnglish = runProgram(filled, inLanguage({}));
        const ProgramRun inTheirs = runProgram(filled, inLanguage(setting));
        QVERIFY(!inEnglish.crashed && !inTheirs.crashed);
        QVERIFY2(!inEnglish.out.isEmpty(), qPrintable(inEnglish.err));
        QCOMPARE(inTheirs.out, inEnglish.out);
        QCOMPARE(inTheirs.exitCode, inEnglish.exitCode);
    }
};

QTEST_GUILESS_MAIN(LanguageTest)
#include "tst_language.moc"
