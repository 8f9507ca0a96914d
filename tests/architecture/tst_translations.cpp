// Every shipped language is complete: each catalog, brought up to date with the code the way a
// translator would (lupdate, on a copy), has no text left unfinished and none that the code no
// longer uses, and every translation keeps the placeholders of its English text.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

struct Message {
    QString context;
    QString source;
    QString type;               // "", "unfinished", "vanished" or "obsolete"
    QStringList translations{}; // one, or one per plural form
};

// Reads every message of a Qt Linguist catalog with a streaming XML reader. If the file cannot be
// opened, it sets `error` and returns an empty list. On an XML error it returns the messages read
// before the error and sets `error` to the reader's text. `error` is only written on failure, so
// the caller must start it empty and pass a non-null pointer.
QList<Message> readCatalog(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        // Any <name> start element is taken as the current context, and the following messages
        // keep it until the next one.
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // Each message starts from a fresh value so that the source and type of the previous
            // message cannot leak into one that lacks them. Its context is the one read last.
            message = Message{.context = context, .source = {}, .type = {}};
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            // The type attribute has to be read here, while the reader still stands on the
            // <translation> start element; the loop below moves past it.
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            // A plural text keeps its forms in <numerusform> children, any other its text.
            QStringList forms;
            QString text;
            // The loop begins on the start element, so its first readNext steps inside. It stops
            // at the matching end element. Whitespace between <numerusform> children also collects
            // in `text`, but it is dropped when any form was found.
            while (!xml.atEnd() &&
                   !(xml.isEndElement() && xml.name() == QLatin1String("translation"))) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                    forms << xml.readElementText();
                else if (xml.isCharacters())
                    text += xml.text();
            }
            // Without plural forms the plain text is the only form. An empty translation therefore
            // still gives one empty string to check.
            if (forms.isEmpty())
                forms << text;
            message.translations = forms;
            // A message is recorded only when its <translation> element is read, so a <message>
            // without one never shows up in the list.
            messages << message;
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

// Returns the set of Qt placeholders in the text (%1, %n, %L1 and the like), sorted and without
// repeats, so their order and repetition do not matter. For example, "%2 of %1 (%1)" gives ["%1",
// "%2"]. The digits are matched greedily, so "%10" counts as one placeholder, not "%1" followed by
// "0".
QStringList placeholders(const QString& text) {
    static const QRegularExpression placeholder(QStringLiteral("%(\\d+|n|L\\d+)"));
    QStringList found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    found.sort();
    found.removeDuplicates();
    return found;
}

QString describe(const Message& message) {
    // Only the first 80 characters of the source are shown, which keeps a long text from flooding
    // the fault list.
    return QStringLiteral("[%1] \"%2\"").arg(message.context, message.source.left(80));
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Adds one row for each catalog and language. The catalog macro has the form
    // "catalog=src,src|catalog=src", and the language macro is a comma list. With two catalogs and
    // languages "de,fr", there are four rows named like "catalog_de".
    void everyShippedLanguageIsComplete_data() {
        QTest::addColumn<QString>("catalog");
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<QString>("language");
        const QStringList languages = QStringLiteral(KF_LANGUAGES).split(QLatin1Char(','));
        for (const QString& entry : QStringLiteral(KF_CATALOG_SOURCES).split(QLatin1Char('|'))) {
            const QString catalog = entry.section(QLatin1Char('='), 0, 0);
            // `section(…, 1)` takes everything after the first '=', so a source path may itself
            // contain '='. Empty parts are skipped, so a trailing comma adds no source.
            const QStringList sources =
                entry.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (const QString& language : languages)
                QTest::newRow(qPrintable(catalog + QLatin1Char('_') + language))
                    << catalog << sources << language;
        }
    }

    void everyShippedLanguageIsComplete() {
        QFETCH(QString, catalog);
        QFETCH(QStringList, sources);
        QFETCH(QString, language);
        const QString shipped =
            QStringLiteral(KF_TRANSLATIONS_DIR "/%1_%2.ts").arg(catalog, language);
        QVERIFY2(QFile::exists(shipped), qPrintable(shipped + QStringLiteral(" is missing")));

        // lupdate works on a copy in a temporary folder, so the shipped catalog is never changed
        // by the test.
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString copy = work.filePath(QFileInfo(shipped).fileName());
        QVERIFY(QFile::copy(shipped, copy));
        // QFile::copy carries the source's permissions over to the copy, so a read-only shipped
        // file would make the copy read-only too, and lupdate could not write it.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);

        QProcess lupdate;
        // The source paths from the data row are given to lupdate as they are, so they resolve
        // against this working directory.
        lupdate.setWorkingDirectory(QStringLiteral(KF_SOURCE_ROOT));
        // Standard error is merged into standard output, so the failure message below shows
        // everything lupdate printed.
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(QStringLiteral(KF_LUPDATE),
                      QStringList{QStringLiteral("-silent"), QStringLiteral("-locations"),
                                  QStringLiteral("none")}
                          << sources << QStringLiteral("-ts") << copy);
        // The wait is at most 300000 ms, that is five minutes.
        QVERIFY2(lupdate.waitForFinished(300000), "lupdate did not finish");
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
                 qPrintable(QString::fromLocal8Bit(lupdate.readAll())));

        QString error;
        const QList<Message> messages = readCatalog(copy, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));

        // All faults are gathered before the check, so one failing row lists every problem in the
        // catalog at once.
        QStringList faults;
        for (const Message& message : messages) {
            // Only finished translations have their placeholders compared. For a plural text, each
            // form is compared with the source, whose set normally holds %n.
            if (message.type == QLatin1String("unfinished"))
                faults << QStringLiteral("not translated: ") + describe(message);
            else if (message.type == QLatin1String("vanished") ||
                     message.type == QLatin1String("obsolete"))
                faults << QStringLiteral("no longer in the code: ") + describe(message);
            else
                for (const QString& translation : message.translations)
                    if (placeholders(translation) != placeholders(message.source))
                        faults << QStringLiteral("placeholders differ: ") + describe(message) +
                                      QStringLiteral(" → \"") + translation + QLatin1Char('"');
        }
        QVERIFY2(
            faults.isEmpty(),
            qPrintable(QStringLiteral("%1 (run `ninja update-translations`, then translate):\n")
                           .arg(shipped) +
                       faults.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
