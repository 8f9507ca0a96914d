/*
 * For English and for each shipped language, in light and in dark appearance, builds the app
 * window and looks for labels and buttons whose text is wider than the widget. It checks the
 * window when empty, then checks it again with a clip open on each extraction tab with every
 * disclosure expanded. It then checks the go-to-position and contact-sheet dialogs. Each stage is
 * saved as a screenshot under translated-screens in the current directory. All clipped widgets are
 * gathered into one list, and the test fails at the end with that list as its message.
 */
#include "app/AppearancePreference.h"
#include "i18n/Translations.h"
#include "media/MediaTime.h"
#include "shell/KestrelApp.h"
#include "shell/MainWindow.h"
#include "state/ExportSettingsModel.h"
#include "state/ExtractionViewModel.h"
#include "state/FileRevealer.h"
#include "state/widgets/ContactSheetDialog.h"
#include "state/widgets/GoToPositionDialog.h"
#include "support/Fixtures.h"
#include "ui/AppearanceController.h"
#include "ui/DisclosureButton.h"
#include "ui/ElidedLabel.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

using namespace kf;

namespace {

// Reports a light scheme on every call, so the host system's own setting never reaches the test;
// each row sets the appearance it wants through the preference instead.
class FixedScheme : public ColorSchemeSource {
public:
    std::optional<ColorScheme> colorScheme() override { return ColorScheme::light; }
};

// Whether a text of `widget` is cut off: its width is below what its text needs. Labels that
// wrap have their height to grow into, and ElidedLabel shortens its text on purpose.
bool clipsItsText(const QWidget& widget) {
    if (!widget.isVisibleTo(widget.window()) || widget.width() == 0)
        return false;
    if (qobject_cast<const ElidedLabel*>(&widget))
        return false;
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText)
            return false;
        // Ampersands are removed before measuring because a mnemonic marker is not drawn, so
        // "&Open" is measured as "Open".
        const int needed = label->fontMetrics().horizontalAdvance(label->text().remove('&'));
        return needed > label->contentsRect().width();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        if (button->text().isEmpty())
            return false;
        // A button narrower than its own minimum size hint can no longer show its whole text.
        return button->width() < button->minimumSizeHint().width();
    }
    return false;
}

QStringList clippedTexts(const QWidget& top) {
    QStringList clipped;
    // findChildren searches recursively, so widgets nested inside panes and group boxes are
    // checked too.
    for (const QWidget* widget : top.findChildren<QWidget*>()) {
        if (!clipsItsText(*widget))
            continue;
        const auto* label = qobject_cast<const QLabel*>(widget);
        // clipsItsText returns true only for labels and buttons, so a widget that is not a label
        // here is a button.
        const QString text =
            label ? label->text() : qobject_cast<const QAbstractButton*>(widget)->text();
        // Gives one line per widget in the form: QLabel "text" (42 px wide).
        clipped << QStringLiteral("%1 \"%2\" (%3 px wide)")
                       .arg(QString::fromLatin1(widget->metaObject()->className()), text)
                       .arg(widget->width());
    }
    return clipped;
}

// The screenshots land beside the test, for a person to look at.
void keepScreenshot(QWidget& widget, const QString& name) {
    const QDir folder(QDir::current().filePath(QStringLiteral("translated-screens")));
    QDir().mkpath(folder.path());
    const QString file = folder.filePath(name + QStringLiteral(".png"));
    // If the save fails, QVERIFY marks the test as failed but leaves only this helper; the test
    // itself keeps running.
    QVERIFY(widget.grab().save(file));
    qInfo("screenshot: %s", qPrintable(file));
}

} // namespace

class TestTranslatedLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // The clip's length of 4.0 comes back below, as the go-to dialog's time and as the contact
        // sheet's end.
        clip_ = test::indexedClip(QStringLiteral("translated-layout.mp4"), 4.0);
        QVERIFY(!clip_.isEmpty());
    }

    void nothingClips_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<AppearancePreference>("appearance");
        // English first: it proves the check itself passes where nothing was translated.
        QTest::newRow("en light") << "en" << AppearancePreference::light;
        // Each shipped language gets two rows, tagged "<language> light" and "<language> dark".
        for (const QString& language : i18n::shippedLanguages()) {
            for (auto [name, appearance] : {std::pair{"light", AppearancePreference::light},
                                            {"dark", AppearancePreference::dark}})
                QTest::addRow("%s %s", qPrintable(language), name) << language << appearance;
        }
    }
    void nothingClips() {
        QFETCH(QString, language);
        QFETCH(AppearancePreference, appearance);
        // English is built in and is not installed. For any other language, the result must name
        // the language that was asked for, so a missing catalogue fails here instead of quietly
        // showing English.
        if (language != QLatin1String("en"))
            QCOMPARE(i18n::installTranslations(language), language);
        // Spaces become hyphens for file names, so "en light" gives en-light-empty.png.
        const QString row = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');

        KestrelApp app(std::make_unique<FixedScheme>(), std::nullopt);
        app.appearance().setPreference(appearance);
        MainWindow& window = app.window();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Expects four menus; with fewer, the width check below could pass without testing every
        // title.
        QCOMPARE(window.menuBar()->actions().size(), 4);
        // Every menu title in view: a bar too narrow hides the last behind an arrow.
        QVERIFY(window.menuBar()->sizeHint().width() <= window.width());
        QStringList clipped = clippedTexts(window);
        keepScreenshot(window, row + QStringLiteral("-empty"));

        QSignalSpy loaded(&app.viewModel().video(), &LoadedVideo::loadFinished);
        app.openVideo(clip_);
        QVERIFY(loaded.wait(20'000));
        ExportSettingsModel& settings = app.viewModel().settings();
        for (ExtractionTab tab :
             {ExtractionTab::interval, ExtractionTab::manual, ExtractionTab::scenes}) {
            settings.setTab(tab);
            // Expanding every disclosure makes hidden sections visible, so they are measured.
            // processEvents lets the layout settle before the widths are read.
            for (DisclosureButton* more : window.findChildren<DisclosureButton*>())
                if (!more->isExpanded())
                    more->click();
            QCoreApplication::processEvents();
            clipped << clippedTexts(window);
        }
        // Returns to the first tab so the screenshot always shows the same view.
        settings.setTab(ExtractionTab::interval);
        QCoreApplication::processEvents();
        keepScreenshot(window, row + QStringLiteral("-video"));

        GoToPositionDialog goTo(30, MediaTime::fromSeconds(4), &window);
        goTo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&goTo));
        clipped << clippedTexts(goTo);
        keepScreenshot(goTo, row + QStringLiteral("-go-to"));

        ContactSheetDialog sheet({.path = clip_, .pictureEnd = 4.0, .pictureSize = QSize(320, 240)},
                                 QDir::tempPath(), std::make_shared<DesktopFileRevealer>(), {},
                                 &window);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        clipped << clippedTexts(sheet);
        keepScreenshot(sheet, row + QStringLiteral("-contact-sheet"));

        // The same widget can be reported once per tab pass, so duplicates are removed to keep one
        // line for each.
        clipped.removeDuplicates();
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    }

private:
    QString clip_;
};

QTEST_MAIN(TestTranslatedLayout)
#include "tst_translatedlayout.moc"
