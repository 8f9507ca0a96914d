/*
 * Tests how the appearance preference is read from and written to the settings file, and how
 * AppearanceController combines it with the desktop's answer to pick a colour scheme and palette.
 * init clears the settings before every test, so each one starts as a first launch.
 * FakeColorScheme stands in for the desktop: a test sets its answer, and calling change emits
 * colorSchemeChanged as the desktop would. It also counts each query, so a test can tell whether
 * the controller asked the desktop at all.
 */
#include "app/AppSettings.h"
#include "app/AppearancePreference.h"
#include "ui/AppPalette.h"
#include "ui/AppearanceController.h"

#include <QDir>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

using namespace kf;

namespace {

// Stands in for the desktop portal: the test says what the desktop prefers.
class FakeColorScheme : public ColorSchemeSource {
public:
    // Each call is counted so that schemeInEffect can check whether the controller consulted the
    // desktop, without depending on how many times it did.
    std::optional<ColorScheme> colorScheme() override {
        ++asked;
        return answer;
    }
    // The answer is updated before the signal goes out, so a listener that calls colorScheme in
    // response already reads the new value.
    void change(std::optional<ColorScheme> scheme) {
        answer = scheme;
        Q_EMIT colorSchemeChanged();
    }
    // An empty optional stands for a desktop that states no preference.
    std::optional<ColorScheme> answer;
    int asked = 0;
};

// This writes any QVariant straight under the preference key, bypassing storeAppearancePreference,
// so tests can plant values the app itself would never write.
void storeRaw(const QVariant& value) {
    openSettings()->setValue("appearancePreference", value);
}

} // namespace

class TestAppearance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each test starts with nothing stored, which is the first-launch state.
    void init() { openSettings()->clear(); }

    // A relative XDG_CONFIG_HOME is ignored in favour of ~/.config. The variable is restored
    // before the second comparison, so a failure cannot leave the relative path in place for later
    // tests.
    void settingsLiveInTheConfigFolder() {
        const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
        QCOMPARE(settingsFilePath(), configHome + "/kestrel-frames/settings.ini");
        qputenv("XDG_CONFIG_HOME", "relative/config");
        const QString fallback = settingsFilePath();
        qputenv("XDG_CONFIG_HOME", configHome);
        QCOMPARE(fallback, QDir::homePath() + "/.config/kestrel-frames/settings.ini");
    }

    // This relies on init having cleared the settings.
    void nothingStoredReadsAsDark() {
        QCOMPARE(storedAppearancePreference(), AppearancePreference::dark);
    }

    // Only the exact lowercase raw strings map to a preference. A different case, surrounding
    // space, the menu label, an empty string or a list all read as dark.
    void storedValues_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<AppearancePreference>("expected");
        QTest::newRow("auto") << QVariant("auto") << AppearancePreference::automatic;
        QTest::newRow("light") << QVariant("light") << AppearancePreference::light;
        QTest::newRow("dark") << QVariant("dark") << AppearancePreference::dark;
        QTest::newRow("capitalised") << QVariant("Light") << AppearancePreference::dark;
        QTest::newRow("padded") << QVariant(" light") << AppearancePreference::dark;
        QTest::newRow("menu label") << QVariant("Match System") << AppearancePreference::dark;
        QTest::newRow("empty") << QVariant("") << AppearancePreference::dark;
        QTest::newRow("list") << QVariant(QStringList{"light", "auto"})
                              << AppearancePreference::dark;
    }
    // storeRaw writes the row's value as it is, so the parser sees exactly what the row lists.
    void storedValues() {
        QFETCH(QVariant, stored);
        QFETCH(AppearancePreference, expected);
        storeRaw(stored);
        QCOMPARE(storedAppearancePreference(), expected);
    }

    // A second QSettings opened on the same path checks the raw text under the key, and reading
    // back through storedAppearancePreference must give the same preference.
    void roundTripThroughTheFile() {
        for (AppearancePreference preference : allAppearancePreferences) {
            storeAppearancePreference(preference);
            QSettings file(settingsFilePath(), QSettings::IniFormat);
            QCOMPARE(file.value("appearancePreference").toString(), rawValue(preference));
            QCOMPARE(storedAppearancePreference(), preference);
        }
    }

    // The labels follow the order of allAppearancePreferences: automatic, then light, then dark.
    void menuLabelsInOrder() {
        QStringList labels;
        for (AppearancePreference preference : allAppearancePreferences)
            labels << label(preference);
        QCOMPARE(labels, (QStringList{"Match System", "Light", "Dark"}));
    }

    // The colours are listed in the order that paletteColours builds `actual`. The accent is the
    // same in both schemes, and dark secondary text is white at 65 % alpha.
    void paletteColours_data() {
        QTest::addColumn<ColorScheme>("scheme");
        QTest::addColumn<QList<QColor>>("colours");
        const QColor accent = QColor::fromRgbF(0.9f, 0.5f, 0.2f);
        QColor secondaryDark(255, 255, 255);
        secondaryDark.setAlphaF(0.65f);
        QTest::newRow("light") << ColorScheme::light
                               << QList<QColor>{QColor(244, 244, 244), QColor(230, 230, 230),
                                                QColor(210, 210, 210), QColor(30, 30, 30),
                                                QColor(90, 90, 90),    accent};
        QTest::newRow("dark") << ColorScheme::dark
                              << QList<QColor>{QColor(26, 26, 26), QColor(38, 38, 38),
                                               QColor(18, 18, 18), QColor(255, 255, 255),
                                               secondaryDark,      accent};
    }
    void paletteColours() {
        QFETCH(ColorScheme, scheme);
        QFETCH(QList<QColor>, colours);
        const AppPalette palette = AppPalette::forScheme(scheme);
        const QList<QColor> actual{palette.panelBackground, palette.panelRaised,
                                   palette.wellBackground,  palette.textPrimary,
                                   palette.textSecondary,   palette.appAccent};
        // Colours are compared by rgba(), so alpha counts, and a colour built from floats matches
        // one built from 8-bit values when both round to the same bytes.
        for (qsizetype i = 0; i < colours.size(); ++i)
            QCOMPARE(actual[i].rgba(), colours[i].rgba());
        // The Qt palette made from it reads back as the same scheme and colours.
        QCOMPARE(AppPalette::matching(palette.toQPalette(scheme)), palette);
    }

    // In the rows, an empty stored value means nothing is stored. A fixed light or dark choice and
    // a first launch never ask the desktop. "auto" asks, and it falls back to light when the
    // desktop gives no answer.
    void schemeInEffect_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<std::optional<ColorScheme>>("desktop");
        QTest::addColumn<ColorScheme>("expected");
        QTest::addColumn<bool>("asksDesktop");
        using S = std::optional<ColorScheme>;
        QTest::newRow("first launch") << "" << S(ColorScheme::light) << ColorScheme::dark << false;
        QTest::newRow("light") << "light" << S(ColorScheme::dark) << ColorScheme::light << false;
        QTest::newRow("dark") << "dark" << S(ColorScheme::light) << ColorScheme::dark << false;
        QTest::newRow("system dark") << "auto" << S(ColorScheme::dark) << ColorScheme::dark << true;
        QTest::newRow("system light")
            << "auto" << S(ColorScheme::light) << ColorScheme::light << true;
        QTest::newRow("system says nothing") << "auto" << S() << ColorScheme::light << true;
    }
    void schemeInEffect() {
        QFETCH(QString, stored);
        QFETCH(std::optional<ColorScheme>, desktop);
        QFETCH(ColorScheme, expected);
        QFETCH(bool, asksDesktop);
        // An empty row leaves the settings cleared, so it reproduces a first launch rather than
        // storing an empty string.
        if (!stored.isEmpty())
            storeRaw(stored);
        FakeColorScheme system;
        system.answer = desktop;
        AppearanceController controller(system);
        QCOMPARE(controller.effectiveScheme(), expected);
        QCOMPARE(controller.palette(), AppPalette::forScheme(expected));
        QCOMPARE(system.asked > 0, asksDesktop);
    }

    // applyToApplication runs first so that later scheme changes are pushed to the whole
    // application. The dark window colour checked below, 26,26,26, is the dark panelBackground
    // from paletteColours.
    void matchSystemFollowsTheDesktop() {
        storeRaw("auto");
        FakeColorScheme system;
        system.answer = ColorScheme::light;
        AppearanceController controller(system);
        controller.applyToApplication();
        QSignalSpy changes(&controller, &AppearanceController::effectiveSchemeChanged);

        system.change(ColorScheme::dark);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(controller.effectiveScheme(), ColorScheme::dark);
        QCOMPARE(AppPalette::current(), AppPalette::forScheme(ColorScheme::dark));
        QCOMPARE(QGuiApplication::palette().color(QPalette::Window), QColor(26, 26, 26));

        // A repeat of the same answer must not emit again. The empty answer then falls back to
        // light, and the accent stays the same across both schemes.
        system.change(ColorScheme::dark); // the same again: nothing to do
        QCOMPARE(changes.size(), 1);
        system.change(std::nullopt);
        QCOMPARE(controller.effectiveScheme(), ColorScheme::light);
        QCOMPARE(AppPalette::current(), AppPalette::forScheme(ColorScheme::light));
        QCOMPARE(AppPalette::current().appAccent,
                 AppPalette::forScheme(ColorScheme::dark).appAccent);
    }

    // With light stored, a desktop change emits nothing and the scheme stays light.
    void fixedChoiceIgnoresTheDesktop() {
        storeRaw("light");
        FakeColorScheme system;
        AppearanceController controller(system);
        QSignalSpy changes(&controller, &AppearanceController::effectiveSchemeChanged);
        system.change(ColorScheme::dark);
        QCOMPARE(changes.size(), 0);
        QCOMPARE(controller.effectiveScheme(), ColorScheme::light);
    }

    // Nothing is stored, so dark is applied even though the desktop says light. After that,
    // setPreference(automatic) emits once, stores the choice and re-applies the desktop's light,
    // and setting the same value again emits nothing.
    void choosingStoresAndApplies() {
        FakeColorScheme system;
        system.answer = ColorScheme::light;
        AppearanceController controller(system);
        controller.applyToApplication();
        QCOMPARE(AppPalette::current(), AppPalette::forScheme(ColorScheme::dark));
        QSignalSpy preferences(&controller, &AppearanceController::preferenceChanged);

        controller.setPreference(AppearancePreference::automatic);
        QCOMPARE(preferences.size(), 1);
        QCOMPARE(storedAppearancePreference(), AppearancePreference::automatic);
        QCOMPARE(AppPalette::current(), AppPalette::forScheme(ColorScheme::light));

        controller.setPreference(AppearancePreference::automatic);
        QCOMPARE(preferences.size(), 1);

        // A later start reads what was chosen.
        FakeColorScheme laterSystem;
        laterSystem.answer = ColorScheme::dark;
        // A new controller reads the stored choice and asks its own source, which answers dark.
        AppearanceController later(laterSystem);
        QCOMPARE(later.preference(), AppearancePreference::automatic);
        QCOMPARE(later.effectiveScheme(), ColorScheme::dark);
    }
};

QTEST_MAIN(TestAppearance)
#include "tst_appearance.moc"
