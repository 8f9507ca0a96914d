#include "help/HelpViewModel.h"
#include "help/widgets/HelpDetailView.h"
#include "help/widgets/HelpEmptyState.h"
#include "help/widgets/HelpSidebarView.h"
#include "help/widgets/HelpTopicRowDelegate.h"
#include "help/widgets/HelpWindow.h"
#include "help/widgets/HelpWindowController.h"
#include "help/widgets/HighlightingTextView.h"
#include "help/widgets/MarkdownView.h"
#include "shell/AppMenus.h"
#include "shell/KestrelApp.h"
#include "shell/MainWindow.h"
#include "ui/FindIndicator.h"
#include "ui/TextFindBar.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

using namespace kf;

namespace {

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

QStringList rowTexts(const QListWidget& list) {
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
        QCOMPARE(window->model().content().topics.size(), 3);
        QCOMPARE(window->model().selection(), std::optional<QString>("names"));

        // A topic asked for is selected; an unknown one changes nothing.
        controller.show(sample(), QString("shot"));
        QCOMPARE(window->model().selection(), std::optional<QString>("shot"));
        controller.show(sample(), QString("nowhere"));
        QCOMPARE(window->model().selection(), std::optional<QString>("shot"));
    }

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
        QCOMPARE(window.model().selection(), std::optional<QString>("names"));
        QCOMPARE(window.detail().currentWidget(), &window.detail().markdown());
        QVERIFY(window.detail().markdown().toPlainText().contains("A pattern such as {name}."));
    }

    void searching() {
        HelpWindowController controller;
        controller.show(sample());
        HelpWindow& window = *controller.window();
        HelpSidebarView& sidebar = window.sidebar();
        QTest::keyClicks(&sidebar.searchField(), "PATTERN");
        QCOMPARE(window.model().searchText(), QString("PATTERN"));

        // Only the match is listed, with its snippet, and it is selected and highlighted.
        QCOMPARE(rowTexts(sidebar.list()), (QStringList{"Export", "File Names"}));
        const QVariant snippet = sidebar.list().item(1)->data(HelpTopicRowDelegate::snippetRole);
        QCOMPARE(snippet.value<HighlightedText>().text,
                 QString("File Names A pattern such as {name}. See start."));
        QCOMPARE(window.model().selection(), std::optional<QString>("names"));
        QCOMPARE(window.detail().currentWidget(), &window.detail().highlightedText());
        HighlightingTextView& text = window.detail().highlightedText();
        QCOMPARE(text.toPlainText(),
                 QString("File Names\n\nA pattern such as {name}.\n\nSee start.\n"));
        QCOMPARE(text.highlightedRanges(), (QList<QPair<int, int>>{{14, 7}}));
        QVERIFY(!text.textCursor().hasSelection());

        // Nothing matches: the sidebar says so, the topic stays, without highlight.
        sidebar.searchField().setText("zebra");
        QCOMPARE(sidebar.currentState(), &sidebar.noResults());
        QCOMPARE(sidebar.noResults().title(), QString("No Results for \u201Czebra\u201D"));
        QCOMPARE(window.detail().currentWidget(), &window.detail().highlightedText());
        QVERIFY(text.highlightedRanges().isEmpty());
        QVERIFY(text.toPlainText().startsWith("File Names"));

        // Cleared: the list is whole again and the topic is rendered.
        sidebar.searchField().clear();
        QCOMPARE(rowTexts(sidebar.list()).size(), 5);
        QCOMPARE(window.model().selection(), std::optional<QString>("names"));
        QCOMPARE(window.detail().currentWidget(), &window.detail().markdown());
    }

    void firstMatchIsFlashedOnceShown() {
        HighlightingTextView view;
        view.resize(300, 200);
        QSignalSpy flashes(&view.findBar().indicator(), &FindIndicator::flashStarted);
        // Filled while hidden, as the detail view does before turning to its page.
        const QString text = QString("line\n").repeated(200) + "target here";
        view.setContent(text, "target");
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_COMPARE(flashes.size(), 1);
        QTextCursor match(view.document());
        match.setPosition(1000);
        const QRect box = flashes.constFirst().constFirst().toRect();
        QVERIFY2(box.contains(view.cursorRect(match).center()), "the flash is not on the match");
        QVERIFY(view.viewport()->rect().intersects(box));
        QTRY_VERIFY(!view.findBar().indicator().isVisible());
    }

    void highlightingKeepsTheReadersPlace() {
        HighlightingTextView view;
        view.resize(300, 200);
        const QString text = QString("line\n").repeated(200) + "target here";
        view.setContent(text, " target ");
        QCOMPARE(view.highlightedRanges(), (QList<QPair<int, int>>{{1000, 6}}));
        QTextCharFormat format =
            view.document()->findBlockByNumber(200).begin().fragment().charFormat();
        QCOMPARE(format.background().color(), HighlightingTextView::highlightColour());
        // The rest of the text has no highlight.
        QCOMPARE(view.document()->firstBlock().begin().fragment().charFormat().background().style(),
                 Qt::NoBrush);

        // The reader selects something; the same text and query again leave it alone.
        view.selectAll();
        view.setContent(text, " target ");
        QVERIFY(view.textCursor().hasSelection());
        // Another query lays the text out again.
        view.setContent(text, "here");
        QVERIFY(!view.textCursor().hasSelection());
        QCOMPARE(view.highlightedRanges(), (QList<QPair<int, int>>{{1007, 4}}));
        QCOMPARE(view.document()->firstBlock().begin().fragment().charFormat().background().style(),
                 Qt::NoBrush);
    }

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
        QCOMPARE(found.size(), QSize(400, 100));
        // A web address is not fetched.
        QVERIFY(document.resource(QTextDocument::ImageResource, QUrl("https://example.com/a.png"))
                    .isNull());
    }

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
        QCOMPARE(window.model().selection(), std::optional<QString>("names"));
    }

    void renderedTopicFollowsThePalette() {
        HelpWindowController controller;
        controller.show(sample());
        MarkdownView& markdown = controller.window()->detail().markdown();
        QPalette palette = markdown.palette();
        palette.setColor(QPalette::Text, QColor(1, 2, 3));
        markdown.setPalette(palette);
        QVERIFY(markdown.document()->defaultStyleSheet().contains("rgba(1, 2, 3, 1)"));
        QVERIFY(markdown.toPlainText().contains("Open a video."));
    }

    void closingStartsAfresh() {
        HelpWindowController controller;
        controller.show(sample());
        QPointer<HelpWindow> first = controller.window();
        QPointer<HelpViewModel> firstModel = controller.viewModel();
        first->sidebar().searchField().setText("names");
        first->model().setSelection("shot");
        first->close();
        QVERIFY(!controller.window());
        QVERIFY(!controller.viewModel());
        QTRY_VERIFY(!first);
        QVERIFY(!firstModel);

        controller.show(sample());
        QCOMPARE(controller.viewModel()->selection(), std::optional<QString>("start"));
        QCOMPARE(controller.window()->sidebar().searchField().text(), QString());
        QCOMPARE(controller.viewModel()->searchText(), QString());
    }

    void helpMenuOpensTheProgramsHelp() {
        KestrelApp app;
        QAction& help = app.menus().helpAction();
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
        QCOMPARE(app.helpWindows().window(), window);
    }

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
        failSafe.start(30000);
        QCOMPARE(QApplication::exec(), 0);
    }
};

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
