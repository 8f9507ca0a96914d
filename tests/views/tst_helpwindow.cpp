/*
 * Tests the help window end to end through HelpWindowController, which creates one HelpWindow with
 * its own HelpViewModel on the first show and hands back the same window on later calls. Most
 * tests build a controller over the small sample content and check how the sidebar list, search
 * field, detail pages and MarkdownView react. The last three build a whole KestrelApp and reach
 * the window through its help menu action. Each test makes its own controller or app. The German
 * test must run last because the translations it installs stay for the rest of the process.
 */
#include "help/HelpViewModel.h"
#include "help/widgets/HelpDetailView.h"
#include "help/widgets/HelpEmptyState.h"
#include "help/widgets/HelpSidebarView.h"
#include "help/widgets/HelpTopicRowDelegate.h"
#include "help/widgets/HelpWindow.h"
#include "help/widgets/HelpWindowController.h"
#include "help/widgets/MarkdownView.h"
#include "i18n/Translations.h"
#include "shell/AppMenus.h"
#include "shell/KestrelApp.h"
#include "shell/MainWindow.h"
#include "ui/FindIndicator.h"
#include "ui/TextFindBar.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

using namespace kf;

namespace {

// Builds three topics: "start" in section "Basics", "names" in section "Export" with bold, code
// and a link to start.md, and "shot" with no section, holding one relative image and one web
// image. listsTopicsInSections expects the rows Basics, Getting Started, Export, File Names,
// Pictures, so a topic without a section gets no header row.
HelpContent sample(std::optional<QString> imageFolder = std::nullopt) {
    return {
        {{"start", "Getting Started", "# Getting Started\n\nOpen a video.\n", "Basics"},
         {"names", "File Names",
          "# File Names\n\nA **pattern** such as `{name}`.\n\nSee [start](start.md).\n", "Export"},
         {"shot", "Pictures", "![local](images/shot.png)\n\n![web](https://example.com/a.png)",
          std::nullopt}},
        "Kestrel Frames Help",
        std::move(imageFolder)};
}

// The words under each highlight of the shown topic.
QStringList highlightedWords(MarkdownView& view) {
    QStringList words;
    // One entry per mark, in the view's order, so a word marked twice appears twice.
    for (const QTextEdit::ExtraSelection& mark : view.extraSelections())
        words << mark.cursor.selectedText();
    return words;
}

// Keys reach a widget only in an active window, so the key tests call this before sending any.
void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Header rows are included, so a sectioned list counts one more row per section than it has
// topics.
QStringList rowTexts(const QListWidget& list) {
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

} // namespace

// Each slot builds its own controller or app and drops it at the end. Only the translations
// installed by the last slot outlive it.
class TestHelpWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Checks the opening size of 820 by 560, the minimum of 640 by 420 and a sidebar at least 200
    // wide, then that later shows reuse the window.
    void oneWindowOnTwoOpens() {
        HelpWindowController controller;
        controller.show(sample());
        HelpWindow* window = controller.window();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), QString("Kestrel Frames Help"));
        QCOMPARE(window->size(), QSize(820, 560));
        QCOMPARE(window->minimumSize(), QSize(640, 420));
        QVERIFY(window->sidebar().minimumWidth() >= 200);
        window->model().setSelection("names");

        // Again, even with other content: the same window, keeping its own model.
        controller.show(HelpContent::fallback());
        QCOMPARE(controller.window(), window);
        // The fallback content passed above is ignored: the window keeps the three sample topics
        // and the "names" selection.
        QCOMPARE(window->model().content().topics.size(), 3);
        QCOMPARE(window->model().selection(), std::optional<QString>("names"));

        // A topic asked for is selected; an unknown one changes nothing.
        controller.show(sample(), QString("shot"));
        QCOMPARE(window->model().selection(), std::optional<QString>("shot"));
        // "nowhere" is no topic id, so the selection stays on "shot" from the call before.
        controller.show(sample(), QString("nowhere"));
        QCOMPARE(window->model().selection(), std::optional<QString>("shot"));
    }

    // With no topics, the sidebar switches to its noTopics state and the detail stack to its empty
    // page. The title is still the fallback's own, and the text uses a typographic apostrophe.
    void fallbackContentShowsEmptyStates() {
        HelpWindowController controller;
        controller.show(HelpContent::fallback());
        HelpWindow& window = *controller.window();
        QCOMPARE(window.windowTitle(), QString("Kestrel Frames Help"));
        QCOMPARE(window.sidebar().currentState(), &window.sidebar().noTopics());
        QCOMPARE(window.sidebar().noTopics().title(), QString("No Help Topics"));
        QCOMPARE(window.sidebar().noTopics().text(),
                 QString("This app hasn\u2019t provided any help content yet."));
        QCOMPARE(window.detail().currentWidget(), &window.detail().emptyState());
        QCOMPARE(window.detail().emptyState().title(), QString("Select a Topic"));
    }

    // The first topic, not a header, is current when the window opens.
    void listsTopicsInSections() {
        HelpWindowController controller;
        controller.show(sample());
        HelpSidebarView& sidebar = controller.window()->sidebar();
        QCOMPARE(rowTexts(sidebar.list()),
                 (QStringList{"Basics", "Getting Started", "Export", "File Names", "Pictures"}));
        QCOMPARE(sidebar.list().currentItem()->text(), QString("Getting Started"));
        // Section headers cannot be chosen.
        QVERIFY(!(sidebar.list().item(0)->flags() & Qt::ItemIsSelectable));

        // Choosing a row selects its topic and renders it.
        sidebar.list().setCurrentRow(3);
        HelpWindow& window = *controller.window();
        // Row 3 counts the header rows too: Basics 0, Getting Started 1, Export 2, File Names 3.
        // That makes the selection "names".
        QCOMPARE(window.model().selection(), std::optional<QString>("names"));
        QCOMPARE(window.detail().currentWidget(), &window.detail().markdown());
        // Rendering drops the ** and backtick markup, so the plain text reads "A pattern such as
        // {name}.".
        QVERIFY(window.detail().markdown().toPlainText().contains("A pattern such as {name}."));
    }

    void searching() {
        HelpWindowController controller;
        controller.show(sample());
        HelpWindow& window = *controller.window();
        HelpSidebarView& sidebar = window.sidebar();
        QTest::keyClicks(&sidebar.searchField(), "PATTERN");
        // The model keeps the query as typed in capitals, yet it matches the lowercase "pattern"
        // in the body.
        QCOMPARE(window.model().searchText(), QString("PATTERN"));

        // Only the match is listed, with its excerpt in the reader's words, and it is selected
        // and shown rendered, with the match marked.
        QCOMPARE(rowTexts(sidebar.list()), (QStringList{"File Names"}));
        // The snippet is the topic's rendered text on one line. The heading comes first, markup is
        // removed and the link shows only its label, "start".
        const QVariant snippet = sidebar.list().item(0)->data(HelpTopicRowDelegate::snippetRole);
        QCOMPARE(snippet.value<HighlightedText>().text,
                 QString("File Names A pattern such as {name}. See start."));
        QCOMPARE(window.model().selection(), std::optional<QString>("names"));
        MarkdownView& text = window.detail().markdown();
        QCOMPARE(window.detail().currentWidget(), &text);
        QVERIFY(text.toPlainText().contains("A pattern such as {name}."));
        // The mark covers the document's own spelling, "pattern", not the typed "PATTERN".
        QCOMPARE(highlightedWords(text), QStringList{"pattern"});
        // Marks are extra selections, so the reader's cursor gets no selection from a search.
        QVERIFY(!text.textCursor().hasSelection());

        // Nothing matches: the sidebar says so, the topic stays, without marks.
        sidebar.searchField().setText("zebra");
        // The query appears in curly quotes in the noResults title.
        QCOMPARE(sidebar.currentState(), &sidebar.noResults());
        QCOMPARE(sidebar.noResults().title(), QString("No Results for \u201Czebra\u201D"));
        QCOMPARE(window.detail().currentWidget(), &text);
        QVERIFY(text.highlightedRanges().isEmpty());
        // The shown topic is still "names": its heading comes first.
        QVERIFY(text.toPlainText().startsWith("File Names"));

        // Cleared: the list is whole again and the topic is shown as it was, without marks.
        sidebar.searchField().setText("name");
        // Clearing after a query with several matches shows that the full list and the earlier
        // topic come back.
        sidebar.searchField().clear();
        // Five rows means two headers plus three topics, so the sections are back as well.
        QCOMPARE(rowTexts(sidebar.list()).size(), 5);
        QCOMPARE(window.model().selection(), std::optional<QString>("names"));
        QCOMPARE(window.detail().currentWidget(), &text);
        QVERIFY(text.extraSelections().isEmpty());
    }

    // "about" has the word in its title and "mentions" has it only in its body. The expected order
    // puts "about" first, against the order of the content.
    void searchResultsComeBestFirst() {
        const HelpContent content{{{"mentions", "Exporting", "Name each file with a pattern.", {}},
                                   {"about", "File-name patterns", "Tokens.", {}}},
                                  "Help",
                                  std::nullopt};
        HelpWindowController controller;
        controller.show(content);
        HelpWindow& window = *controller.window();
        window.sidebar().searchField().setText("pattern");
        QCOMPARE(rowTexts(window.sidebar().list()),
                 (QStringList{"File-name patterns", "Exporting"}));
        // The topic being read still matches, so it stays; a search that leaves it out moves to
        // the best hit.
        QCOMPARE(window.model().selection(), std::optional<QString>("mentions"));
        // "file-name" is in the title of "about" only, so the reader is moved to it.
        window.sidebar().searchField().setText("file-name");
        QCOMPARE(window.model().selection(), std::optional<QString>("about"));
    }

    // A one-line title and a long one are compared in the same list.
    void longTitlesWrapInTheList() {
        const QString longTitle =
            "Exporting one frame every few seconds from a long video into a folder of pictures";
        const HelpContent content{
            {{"short", "Basics", "", {}}, {"long", longTitle, "", {}}}, "Help", std::nullopt};
        HelpWindowController controller;
        controller.show(content);
        QListWidget& list = controller.window()->sidebar().list();
        QVERIFY(QTest::qWaitForWindowExposed(controller.window()));
        // One line of the list's font is the extra height a wrapped title must add at least.
        const int line = QFontMetrics(list.font()).height();
        const int shortRow = list.visualItemRect(list.item(0)).height();
        const int longRow = list.visualItemRect(list.item(1)).height();
        // The message shows both row heights when the check fails.
        QVERIFY2(longRow >= shortRow + line,
                 qPrintable(QString("%1 %2").arg(shortRow).arg(longRow)));
    }

    // Checks that a highlight set while the view is hidden flashes the find indicator exactly
    // once, after the view is shown.
    void firstMatchIsFlashedOnceShown() {
        MarkdownView view;
        view.resize(300, 200);
        QSignalSpy flashes(&view.findBar().indicator(), &FindIndicator::flashStarted);
        // Filled while hidden, as the detail view does before turning to its page.
        view.showMarkdown(QString("line\n\n").repeated(200) + "target here", std::nullopt);
        view.setHighlight("target");
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_COMPARE(flashes.size(), 1);
        QTextCursor match(view.document());
        match.setPosition(static_cast<int>(view.highlightedRanges().constFirst().start));
        // The first argument of flashStarted is the flashed rectangle in viewport coordinates.
        const QRect box = flashes.constFirst().constFirst().toRect();
        // The middle of the cursor rectangle at the match's start must lie in the flashed box.
        QVERIFY2(box.contains(view.cursorRect(match).center()), "the flash is not on the match");
        QVERIFY(view.viewport()->rect().intersects(box));
        // The indicator hides itself after the flash, without any call from the test.
        QTRY_VERIFY(!view.findBar().indicator().isVisible());
    }

    // Checks that marks land on the words and move the cursor only for a new query, and that a
    // blank query removes marks without scrolling.
    void highlightingKeepsTheReadersPlace() {
        MarkdownView view;
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.showMarkdown("| Word | Use |\n|---|---|\n| target | x |\n\n" +
                              QString("line\n\n").repeated(200) + "target **here**",
                          std::nullopt);
        // The spaces around the query are trimmed, so both marks cover "target" alone. The first
        // is in a table cell, the second after the filler lines.
        view.setHighlight(" target ");
        // Every mark lies on the word, in a table cell as after it.
        QCOMPARE(highlightedWords(view), (QStringList{"target", "target"}));
        QCOMPARE(view.extraSelections().constFirst().format.background().color(),
                 MarkdownView::highlightColour());
        // A new query places the cursor at the start of its first match.
        QCOMPARE(view.textCursor().position(), view.highlightedRanges().constFirst().start);

        // The reader selects something; the same query again leaves it alone.
        view.selectAll();
        // The query equals the one before, so the reader's select-all is kept.
        view.setHighlight("target");
        QVERIFY(view.textCursor().hasSelection());
        // Another query marks afresh and goes to its first match.
        view.setHighlight("HERE");
        QVERIFY(!view.textCursor().hasSelection());
        QCOMPARE(highlightedWords(view), QStringList{"here"});
        // A blank one takes the marks away and leaves the text where it is.
        const int scrolled = view.verticalScrollBar()->value();
        // The jump to "here" at the end has scrolled the view, so the value is above zero.
        QVERIFY(scrolled > 0);
        view.setHighlight(" ");
        QVERIFY(view.extraSelections().isEmpty());
        QCOMPARE(view.verticalScrollBar()->value(), scrolled);
    }

    // Checks that the open find bar sits above the viewport rather than over it, and that closing
    // puts the viewport back.
    void findBarKeepsClearOfTheText() {
        MarkdownView view;
        view.resize(400, 300);
        view.showMarkdown("# A heading at the very top\n\nText.", std::nullopt);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Recorded while the find bar is closed, for comparison after it closes again.
        const int textTop = view.viewport()->geometry().top();
        view.findBar().open();
        QVERIFY(view.findBar().isVisible());
        QVERIFY2(view.findBar().geometry().bottom() < view.viewport()->geometry().top(),
                 "the find bar lies over the text");
        view.findBar().close();
        QCOMPARE(view.viewport()->geometry().top(), textTop);
    }

    // The image is saved at the top of the temporary folder, while the markdown refers to
    // images/shot.png.
    void imagesFromTheHelpFolderOnly() {
        QTemporaryDir folder;
        QImage picture(400, 100, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(folder.filePath("shot.png")));

        HelpWindowController controller;
        controller.show(sample(folder.path()), QString("shot"));
        MarkdownView& markdown = controller.window()->detail().markdown();
        QTextDocument& document = *markdown.document();
        // A reference with folders finds the file of the same name in the help folder.
        const QImage found =
            document.resource(QTextDocument::ImageResource, QUrl("images/shot.png"))
                .value<QImage>();
        // 400 by 100 is the saved picture, so the folder part of the reference was dropped and the
        // file name found in the help folder.
        QCOMPARE(found.size(), QSize(400, 100));
        // A web address is not fetched.
        QVERIFY(document.resource(QTextDocument::ImageResource, QUrl("https://example.com/a.png"))
                    .isNull());
    }

    // A link with .md and a bare topic id both lead to the topic with that id.
    void linksBetweenTopics() {
        HelpWindowController controller;
        controller.show(sample(), QString("names"));
        HelpWindow& window = *controller.window();
        window.followLink(QUrl("start.md"));
        QCOMPARE(window.model().selection(), std::optional<QString>("start"));
        window.followLink(QUrl("names"));
        QCOMPARE(window.model().selection(), std::optional<QString>("names"));
        // Neither files nor unknown topics are followed.
        window.followLink(QUrl("file:///etc/passwd"));
        window.followLink(QUrl("missing.md"));
        // The file URL and missing.md both leave the selection on "names".
        QCOMPARE(window.model().selection(), std::optional<QString>("names"));
    }

    void renderedTopicFollowsThePalette() {
        HelpWindowController controller;
        controller.show(sample());
        MarkdownView& markdown = controller.window()->detail().markdown();
        QPalette palette = markdown.palette();
        palette.setColor(QPalette::Text, QColor(1, 2, 3));
        markdown.setPalette(palette);
        // The palette's text colour is written into the document's default style sheet as rgba
        // with alpha 1.
        QVERIFY(markdown.document()->defaultStyleSheet().contains("rgba(1, 2, 3, 1)"));
        QVERIFY(markdown.toPlainText().contains("Open a video."));
        // Marks survive the redraw.
        markdown.setHighlight("video");
        palette.setColor(QPalette::Text, QColor(4, 5, 6));
        markdown.setPalette(palette);
        QCOMPARE(highlightedWords(markdown), QStringList{"video"});
    }

    // Checks that closing drops the window and its model, and that the next show starts with a
    // fresh model.
    void closingStartsAfresh() {
        HelpWindowController controller;
        controller.show(sample());
        QPointer<HelpWindow> first = controller.window();
        QPointer<HelpViewModel> firstModel = controller.viewModel();
        first->sidebar().searchField().setText("names");
        first->model().setSelection("shot");
        first->close();
        // The controller forgets window and model at once, even before the window is destroyed.
        QVERIFY(!controller.window());
        QVERIFY(!controller.viewModel());
        // The window's deletion may happen only once events are processed, so the test waits for
        // it before checking the model.
        QTRY_VERIFY(!first);
        QVERIFY(!firstModel);

        controller.show(sample());
        // The fresh model selects the first topic, "start", not the "shot" chosen before closing.
        QCOMPARE(controller.viewModel()->selection(), std::optional<QString>("start"));
        QCOMPARE(controller.window()->sidebar().searchField().text(), QString());
        QCOMPARE(controller.viewModel()->searchText(), QString());
    }

    // Ctrl+W from the list, and Escape from both the list and the reading pane.
    void closingKeys_data() {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<bool>("fromReadingPane");
        QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W) << false;
        QTest::newRow("Escape in the list") << QKeySequence(Qt::Key_Escape) << false;
        QTest::newRow("Escape in the topic") << QKeySequence(Qt::Key_Escape) << true;
    }
    void closingKeys() {
        QFETCH(QKeySequence, keys);
        QFETCH(bool, fromReadingPane);
        HelpWindowController controller;
        controller.show(sample());
        QPointer<HelpWindow> window = controller.window();
        showActive(*window);
        // The cast gives both branches of the conditional one type, QWidget*.
        QWidget* focus = fromReadingPane ? static_cast<QWidget*>(&window->detail().markdown())
                                         : &window->sidebar().list();
        focus->setFocus();
        QTest::keySequence(focus, keys);
        // The controller lets go of the window as soon as the key is handled. The widget itself
        // goes later.
        QVERIFY(!controller.window());
        QTRY_VERIFY(!window);
    }

    // Escape works in layers: it clears a typed search, and it closes an open find bar. Only when
    // neither is open does it close the window.
    void escapeClosesWhatIsOpenFirst() {
        HelpWindowController controller;
        controller.show(sample());
        HelpWindow& window = *controller.window();
        showActive(window);

        // A search being typed is cleared before the window goes.
        QLineEdit& search = window.sidebar().searchField();
        search.setFocus();
        QTest::keyClicks(&search, "pattern");
        QTest::keyClick(&search, Qt::Key_Escape);
        QCOMPARE(search.text(), QString());
        QVERIFY(controller.window());

        // The find bar closes by itself.
        MarkdownView& text = window.detail().markdown();
        text.setFocus();
        // QKeySequence::Find opens the MarkdownView's own find bar.
        QTest::keySequence(&text, QKeySequence::Find);
        QVERIFY(text.findBar().isVisible());
        QTest::keyClick(&text.findBar().field(), Qt::Key_Escape);
        QVERIFY(!text.findBar().isVisible());
        QVERIFY(controller.window());

        // The search field is empty now and the find bar closed, so this Escape closes the window.
        QTest::keyClick(&search, Qt::Key_Escape);
        QVERIFY(!controller.window());
    }

    void helpMenuOpensTheProgramsHelp() {
        KestrelApp app;
        QAction& help = app.menus().helpAction();
        // The help action is enabled only some time after the app is built, so the test waits for
        // it.
        QTRY_VERIFY(help.isEnabled());
        QVERIFY(help.shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Question)));
        QVERIFY(help.shortcuts().contains(QKeySequence(QKeySequence::HelpContents)));
        help.trigger();
        HelpWindow* window = app.helpWindows().window();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Kestrel Frames Help"));
        // The help this program ships with, whole.
        QVERIFY(window->model().content().topics.size() >= 10);
        help.trigger();
        // A second trigger reuses the open window.
        QCOMPARE(app.helpWindows().window(), window);
    }

    // Checks that an open help window does not keep the program running after the main window
    // closes.
    void closingTheMainWindowEndsTheProgramEvenWithHelpOpen() {
        KestrelApp app;
        app.window().show();
        QTRY_VERIFY(app.menus().helpAction().isEnabled());
        app.menus().helpAction().trigger();
        QVERIFY(app.helpWindows().window()->isVisible());
        // The program's event loop ends by itself when the main window closes; the timer only
        // ends a failing run.
        QTimer::singleShot(0, &app, [&app] { app.window().close(); });
        QTimer failSafe;
        failSafe.setSingleShot(true);
        connect(&failSafe, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        // After 30 seconds the fail-safe ends the loop with 1, so the check that follows tells a
        // hang apart from a clean exit with 0.
        failSafe.start(30000);
        QCOMPARE(QApplication::exec(), 0);
    }

    // Last, since the German texts stay installed for the rest of the run.
    void helpFollowsTheProgramsLanguage() {
        // installTranslations returns the language it installed. It must run before KestrelApp is
        // built, so that menus and help content are German.
        QCOMPARE(i18n::installTranslations("de"), QString("de"));
        KestrelApp app;
        QTRY_VERIFY(app.menus().helpAction().isEnabled());
        app.menus().helpAction().trigger();
        HelpWindow* window = app.helpWindows().window();
        QVERIFY(window);
        // The German title uses an en dash.
        QCOMPARE(window->windowTitle(), QString("Kestrel Frames – Hilfe"));
        QCOMPARE(window->model().content().topics.first().title, QString("Erste Schritte"));
        // The field is found by its object name.
        auto* search = window->findChild<QLineEdit*>("helpSearchField");
        QVERIFY(search);
        QCOMPARE(search->placeholderText(), QString("Hilfe durchsuchen"));
        // A German search word finds results in the German content.
        window->model().setSearchText("Standbild");
        QVERIFY(!window->model().hasNoResults());
    }
};

// QTEST_MAIN creates the QApplication that the widget tests and the QApplication::exec test need.
QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
