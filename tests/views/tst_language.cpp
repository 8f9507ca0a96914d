/*
 * Tests the language preference: how a stored value is read back, how a choice is written to the
 * INI settings file, and how AppMenus offers, shows and reports languages. Settings are cleared
 * before each test. The last test installs German translations that stay for the rest of the
 * process.
 */
#include "app/AppSettings.h"
#include "app/LanguagePreference.h"
#include "i18n/Translations.h"
#include "shell/AppMenus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

using namespace kf;

namespace {

// Looks first at top-level menus, with mnemonic ampersands removed, then one level down, where the
// title must match exactly.
QMenu* submenu(const QMenuBar& bar, const QString& title) {
    for (QAction* action : bar.actions()) {
        if (!action->menu())
            continue;
        if (action->menu()->title().remove('&') == title)
            return action->menu();
        for (QAction* item : action->menu()->actions())
            if (item->menu() && item->menu()->title() == title)
                return item->menu();
    }
    return nullptr;
}

} // namespace

class TestLanguage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test, so values stored by one test never reach the next.
    void init() { openSettings()->clear(); }

    void storedValues_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("expected");
        // Only a bare code of a shipped language is kept. A label, a full locale name, a list or
        // an empty value all read as "", the desktop's language.
        QTest::newRow("nothing stored") << QVariant() << "";
        QTest::newRow("German") << QVariant("de") << "de";
        QTest::newRow("Spanish") << QVariant("es") << "es";
        QTest::newRow("English") << QVariant("en") << "en";
        QTest::newRow("desktop's") << QVariant("") << "";
        QTest::newRow("menu label") << QVariant("Deutsch") << "";
        QTest::newRow("locale name") << QVariant("de_DE.UTF-8") << "";
        QTest::newRow("list") << QVariant(QStringList{"de", "es"}) << "";
    }
    void storedValues() {
        QFETCH(QVariant, stored);
        QFETCH(QString, expected);
        // The "nothing stored" row leaves the key absent instead of storing an invalid value.
        if (stored.isValid())
            openSettings()->setValue("language", stored);
        QCOMPARE(storedLanguagePreference(), expected);
    }

    void choiceIsSavedToTheFile() {
        storeLanguagePreference("es");
        // The file is read directly as INI, bypassing storedLanguagePreference.
        QSettings file(settingsFilePath(), QSettings::IniFormat);
        QCOMPARE(file.value("language").toString(), "es");
        QCOMPARE(storedLanguagePreference(), "es");
    }

    void menuOffersEachLanguageByItsOwnName() {
        QMenuBar bar;
        AppMenus menus(bar);
        QMenu* languages = submenu(bar, "Language");
        QVERIFY(languages);
        QStringList texts;
        for (QAction* action : languages->actions())
            texts << (action->isSeparator() ? "-" : action->text());
        // Each language is named in itself, after "System Language" and a separator.
        QCOMPARE(texts, (QStringList{"System Language", "-", "English", "Deutsch", "Español"}));
    }

    void menuShowsTheChoice_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("checked");
        QTest::newRow("desktop's") << ""
                                   << "";
        QTest::newRow("German") << "de"
                                << "de";
        QTest::newRow("English") << "en"
                                 << "en";
        // A language from a newer version's settings file, not shipped here.
        QTest::newRow("not shipped") << "fr"
                                     << "";
    }
    void menuShowsTheChoice() {
        QFETCH(QString, chosen);
        QFETCH(QString, checked);
        QMenuBar bar;
        AppMenus menus(bar);
        menus.setLanguage(chosen);
        // Exactly one action is checked, or none at all for "fr", which has no action: not even
        // System Language.
        for (const QString code : {"", "en", "de", "es"})
            QCOMPARE(menus.languageAction(code).isChecked(), code == checked);
    }

    void choosingALanguageIsReported() {
        QMenuBar bar;
        AppMenus menus(bar);
        QSignalSpy chosen(&menus, &AppMenus::languageChosen);
        // Each trigger reports its code, and "" for the desktop's language.
        menus.languageAction("es").trigger();
        menus.languageAction("").trigger();
        QCOMPARE(chosen.size(), 2);
        QCOMPARE(chosen.at(0).at(0).toString(), "es");
        QCOMPARE(chosen.at(1).at(0).toString(), "");
    }

    // Last: the translators it installs stay for the rest of the process.
    void storedChoiceIsTheLanguageAtStart() {
        storeLanguagePreference("de");
        QCOMPARE(i18n::installTranslations(storedLanguagePreference()), "de");
        QMenuBar bar;
        AppMenus menus(bar);
        QStringList titles;
        for (QAction* action : bar.actions())
            titles << action->text();
        QCOMPARE(titles, (QStringList{"&Datei", "&Ansicht", "Dar&stellung", "&Hilfe"}));
        QCOMPARE(menus.languageAction("de").text(), "Deutsch");
        // Installing German also changes the default locale, so numbers take a decimal comma.
        QCOMPARE(QLocale().toString(1.5), "1,5");
    }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
