#include "i18n/Translations.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// The compiled catalogs live in this static library; its resources are registered only when
// asked for, and the macro must be used outside any namespace.
static void registerCatalogResources() {
    Q_INIT_RESOURCE(translations);
}

namespace kf::i18n {

namespace {

// One catalog per part of the program, so that a translator can take them one at a time; each is
// compiled into the program's resources under :/i18n/<catalog>_<language>.qm.
const QStringList catalogs{QStringLiteral("engine"), QStringLiteral("window"),
                           QStringLiteral("help")};

QString chooseLanguage(const QString& preferred) {
    const QStringList shipped = shippedLanguages();
    if (shipped.contains(preferred))
        return preferred;
    // uiLanguages() reads LANGUAGE's list as well as the locale variables, in the user's order.
    for (const QString& name : QLocale::system().uiLanguages()) {
        const QString code = QLocale(name).name().section(QLatin1Char('_'), 0, 0);
        if (code == QLatin1String("en"))
            return code;
        if (shipped.contains(code))
            return code;
    }
    return QStringLiteral("en");
}

void install(const QString& fileName, const QString& folder) {
    // Owned by the application, so that they last exactly as long as the texts they translate.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(fileName, folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

QStringList shippedLanguages() {
    return {QStringLiteral("de"), QStringLiteral("es")};
}

QString nativeName(const QString& code) {
    // Qt names some languages after one country ("español de España", "American English"),
    // which reads as a regional choice in a menu of languages.
    static const QHash<QString, QString> plainNames{
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("es"), QStringLiteral("Español")}};
    if (const auto plain = plainNames.constFind(code); plain != plainNames.constEnd())
        return *plain;
    const QLocale locale(code);
    const QString name = locale.nativeLanguageName();
    // "deutsch", "español": a menu item starts with a capital in every language we ship.
    return name.isEmpty() ? code : locale.toUpper(name.left(1)) + name.mid(1);
}

QString installTranslations(const QString& preferred) {
    registerCatalogResources();
    const QString code = chooseLanguage(preferred);
    if (code == QLatin1String("en")) {
        if (!preferred.isEmpty())
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        return code;
    }
    // A desktop set to de_AT keeps its Austrian dates and numbers; a language chosen in the
    // program takes that language's own.
    const QLocale system = QLocale::system();
    QLocale::setDefault(preferred == code || system.name().section(QLatin1Char('_'), 0, 0) != code
                            ? QLocale(code)
                            : system);
    install(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    for (const QString& catalog : catalogs)
        install(catalog + QLatin1Char('_') + code, QStringLiteral(":/i18n"));
    return code;
}

} // namespace kf::i18n
