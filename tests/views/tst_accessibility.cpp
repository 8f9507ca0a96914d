// The window as assistive technology finds it, in process: every control named and with a role,
// the segmented chips as radio buttons, the number fields with their unit and their refusals,
// the strip's painted cells as a list read by time and mark, with the focus following the arrow
// keys, and Tab going round every window without getting stuck.
#include "about/widgets/AboutDialog.h"
#include "about/widgets/AboutPresenter.h"
#include "extraction/TimeText.h"
#include "feedback/widgets/FeedbackPresenter.h"
#include "help/widgets/HelpWindow.h"
#include "help/widgets/HelpWindowController.h"
#include "media/Player.h"
#include "media/widgets/PlayerView.h"
#include "settings/widgets/RightPaneView.h"
#include "shell/KestrelApp.h"
#include "shell/MainWindow.h"
#include "state/ExtractionViewModel.h"
#include "state/widgets/LeftPaneView.h"
#include "strip/StripCellTexts.h"
#include "strip/StripModel.h"
#include "strip/widgets/ThumbnailGrid.h"
#include "strip/widgets/ThumbnailStripView.h"
#include "support/FixedColorScheme.h"
#include "support/Fixtures.h"
#include "support/PlayerWaits.h"
#include "support/TwoPanes.h"
#include "ui/AppPalette.h"
#include "ui/NumberField.h"
#include "ui/ProSegmented.h"

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kf;

namespace {

// Roles a person operates or reads item by item: each needs a name of its own. Panes, groups,
// plain labels and scroll bars are read through what they hold.
bool needsName(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::Tree:
    case QAccessible::TreeItem:
    case QAccessible::Table:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::Link:
    case QAccessible::ProgressBar:
    case QAccessible::Dialog:
    case QAccessible::Window:
        return true;
    default:
        return false;
    }
}

QString describe(QAccessibleInterface* iface) {
    QString what = QStringLiteral("role %1").arg(int(iface->role()));
    for (QAccessibleInterface* at = iface; at; at = at->parent()) {
        if (QObject* object = at->object()) {
            what +=
                QStringLiteral(" in %1 \"%2\"")
                    .arg(QLatin1String(object->metaObject()->className()), object->objectName());
            break;
        }
    }
    return what;
}

// Walks the shown part of the tree and names every fault. A list's first cells stand for the
// rest: a strip can hold a million.
void collectFaults(QAccessibleInterface* iface, QStringList& faults, int depth = 0) {
    if (!iface || !iface->isValid() || depth > 40)
        return;
    const QAccessible::State state = iface->state();
    if (state.invisible)
        return;
    if (iface->role() == QAccessible::NoRole)
        faults << QStringLiteral("no role: ") + describe(iface);
    else if (needsName(iface->role()) && iface->text(QAccessible::Name).trimmed().isEmpty())
        faults << QStringLiteral("no name: ") + describe(iface);
    const int children = std::min(iface->childCount(), 40);
    for (int i = 0; i < children; ++i)
        collectFaults(iface->child(i), faults, depth + 1);
}

QStringList faultsOf(QWidget& window) {
    QStringList faults;
    collectFaults(QAccessible::queryAccessibleInterface(&window), faults);
    return faults;
}

struct Shell {
    KestrelApp app{std::make_unique<test::FixedColorScheme>(), std::nullopt};

    Shell() {
        app.window().resize(1100, 760);
        app.window().show();
        app.window().activateWindow();
    }
    bool load(const QString& clip) {
        QSignalSpy loaded(&app.viewModel().video(), &LoadedVideo::loadFinished);
        app.openVideo(clip);
        return loaded.wait(test::kPlayerTimeout) &&
               QTest::qWaitFor([&] { return grid() != nullptr && grid()->cellCount() > 0; },
                               test::kPlayerTimeout);
    }
    ThumbnailGrid* grid() const { return app.window().findChild<ThumbnailGrid*>(); }
};

// Both panes over a player without a picture, which the offscreen platform cannot show.
struct Panes : test::TwoPanes {
    Panes() : TwoPanes(true) {}
    ThumbnailGrid& grid() { return left->stripView()->grid(); }
    MediaTime cellTime(qint64 index) const {
        return left->stripModel()->geometry().sampleTime(index);
    }
};

// The cell's name begins with its time in hours, minutes, seconds and milliseconds.
bool namesTime(const QString& name, MediaTime time) {
    const QString text = name.section(QLatin1Char(','), 0, 0);
    const std::optional<double> seconds = parseTimeText(text);
    return text.count(QLatin1Char(':')) == 2 && text.section(QLatin1Char('.'), 1).size() == 3 &&
           seconds && std::abs(*seconds - time.seconds()) < 0.001;
}

QString nameOf(const QWidget* widget) {
    return widget ? QLatin1String(widget->metaObject()->className()) + " \"" +
                        widget->objectName() + "\""
                  : QStringLiteral("nothing");
}

// The widgets that Tab visits from `start`, once round. `fault` says where Tab left the window
// or got stuck before it came back. A text with links keeps Tab while it goes from link to link,
// and lets it go after the last.
QList<QWidget*> tabRound(QWidget& window, QWidget& start, QString& fault, int limit = 400) {
    constexpr int kMostLinks = 100;
    start.setFocus(Qt::TabFocusReason);
    QList<QWidget*> visited{&start};
    int stays = 0;
    for (int i = 0; i < limit; ++i) {
        QWidget* from = QApplication::focusWidget();
        if (!from || from->window() != &window) {
            fault = QStringLiteral("the focus left the window for ") + nameOf(from);
            return visited;
        }
        QTest::keyClick(from, Qt::Key_Tab);
        QWidget* to = QApplication::focusWidget();
        if (to == &start)
            return visited;
        stays = to == from ? stays + 1 : 0;
        if (stays > kMostLinks) {
            fault = QStringLiteral("Tab stays in ") + nameOf(from);
            return visited;
        }
        if (to != from)
            visited << to;
    }
    fault = QStringLiteral("Tab never came back to ") + nameOf(&start) + ", it went round";
    for (int i = visited.size() - 30; i < visited.size(); ++i)
        fault += QStringLiteral("\n  ") + nameOf(visited.value(i));
    return visited;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private:
    QString clip_;

private Q_SLOTS:
    void initTestCase() {
        test::IndexedClip recipe;
        recipe.seconds = 6;
        clip_ = test::indexedClip(QStringLiteral("accessibility-30fps.mp4"), recipe);
        QVERIFY(!clip_.isEmpty());
    }
    void everyControlIsNamed_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("main, no video") << "main";
        QTest::newRow("main, a video") << "video";
        QTest::newRow("help") << "help";
        QTest::newRow("feedback") << "feedback";
        QTest::newRow("about") << "about";
    }
    void everyControlIsNamed() {
        QFETCH(QString, window);
        Shell shell;
        QWidget* shown = &shell.app.window();
        if (window == QLatin1String("video")) {
            QVERIFY(shell.load(clip_));
        } else if (window == QLatin1String("help")) {
            shell.app.helpWindows().show(shell.app.helpContent());
            shown = shell.app.helpWindows().window();
        } else if (window == QLatin1String("feedback")) {
            shell.app.feedback().present(nullptr);
            shown = shell.app.feedback().window();
        } else if (window == QLatin1String("about")) {
            shell.app.about().present(nullptr);
            shown = shell.app.about().dialog();
        }
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        const QStringList faults = faultsOf(*shown);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A segmented control is one choice: its chips are radio buttons, exactly the chosen one
    // checked, and pressing another through its action chooses it.
    void chipsAreRadioButtons() {
        Shell shell;
        const auto controls = shell.app.window().findChildren<ProSegmented*>();
        QVERIFY(!controls.isEmpty());
        for (ProSegmented* control : controls) {
            for (int i = 0; i < control->items().size(); ++i) {
                QAccessibleInterface* chip =
                    QAccessible::queryAccessibleInterface(control->segment(i));
                QCOMPARE(chip->role(), QAccessible::RadioButton);
                QCOMPARE(chip->text(QAccessible::Name), control->items()[i].label);
                QVERIFY(chip->state().checkable);
                QCOMPARE(bool(chip->state().checked),
                         control->items()[i].value == control->selection());
            }
        }
        ProSegmented& mode = *controls.front();
        const int other = mode.items()[0].value == mode.selection() ? 1 : 0;
        QAccessibleInterface* chip = QAccessible::queryAccessibleInterface(mode.segment(other));
        chip->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(mode.selection(), mode.items()[other].value);
        QVERIFY(chip->state().checked);
        QVERIFY(!QAccessible::queryAccessibleInterface(mode.segment(1 - other))->state().checked);
    }

    // The interval fields say their unit, and a refused text is said, not only shown.
    void numberFieldsSayUnitAndRefusal() {
        Shell shell;
        NumberField* seconds = nullptr;
        for (NumberField* field : shell.app.window().findChildren<NumberField*>())
            if (field->placeholderText() == QLatin1String("Seconds"))
                seconds = field;
        QVERIFY(seconds);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(seconds);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Interval in seconds"));
        const QString quiet = iface->text(QAccessible::Description);

        seconds->setFocus();
        seconds->selectAll();
        QTest::keyClicks(seconds, QStringLiteral("abc"));
        QVERIFY(!seconds->hint().isEmpty());
        QCOMPARE(iface->text(QAccessible::Description), seconds->hint());
        QTest::keyClick(seconds, Qt::Key_Return);
        QCOMPARE(iface->text(QAccessible::Description), quiet);
    }

    // Every cell is in the list, in order, by its time; a captured one says so, and the current
    // one is selected.
    void stripCellsAreAList() {
        Panes panes;
        QVERIFY(panes.load(clip_));
        ThumbnailGrid& grid = panes.grid();
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&grid);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->text(QAccessible::Name), StripCellTexts::listName());
        QCOMPARE(qint64(list->childCount()), grid.cellCount());

        const qint64 last = grid.cellCount() - 1;
        for (const qint64 index : {qint64(0), qint64(3), last}) {
            QAccessibleInterface* cell = list->child(int(index));
            QVERIFY(cell);
            QCOMPARE(cell->role(), QAccessible::ListItem);
            QCOMPARE(cell->parent(), list);
            QCOMPARE(list->indexOfChild(cell), int(index));
            QCOMPARE(list->child(int(index)), cell); // one interface per cell
        }
        for (const qint64 index : {qint64(0), qint64(3), last})
            QVERIFY2(
                namesTime(list->child(int(index))->text(QAccessible::Name), panes.cellTime(index)),
                qPrintable(list->child(int(index))->text(QAccessible::Name)));

        panes.vm->captures().addManualTime(panes.cellTime(2));
        QVERIFY(list->child(2)->text(QAccessible::Name).endsWith(QLatin1String(", captured")));
        QVERIFY(namesTime(list->child(2)->text(QAccessible::Name), panes.cellTime(2)));
        QVERIFY(!list->child(3)->text(QAccessible::Name).contains(QLatin1String("captured")));

        QVERIFY(test::seekAndWait(*panes.vm->video().player(), panes.cellTime(3)));
        QTRY_COMPARE(grid.activeIndex(), qint64(3));
        QVERIFY(list->child(3)->state().selected);
        QVERIFY(!list->child(2)->state().selected);
        // Where it is on screen, for a reader that shows or magnifies it.
        const QRect onScreen = list->child(3)->rect();
        QCOMPARE(onScreen.center(),
                 grid.viewport()->mapToGlobal(grid.cellRect(3).toAlignedRect().center()));
    }

    // With the strip focused, the arrow keys move the focus from cell to cell, and the cell that
    // gains it is read with its time and mark.
    void arrowKeysMoveTheFocusAlongTheCells() {
        Panes panes;
        QVERIFY(panes.load(clip_));
        ThumbnailGrid& grid = panes.grid();
        panes.vm->captures().addManualTime(panes.cellTime(3));
        QVERIFY(test::seekAndWait(*panes.vm->video().player(), panes.cellTime(2)));
        QTRY_COMPARE(grid.activeIndex(), qint64(2));
        const QString cell2 = StripCellTexts::timeText(panes.cellTime(2));
        const QString cell3 = StripCellTexts::timeText(panes.cellTime(3)) + ", captured";

        // The focus that assistive technology asks for: the grid's focused cell, by name. (The
        // focus events that make a screen reader speak are checked on the real bus.)
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&grid);
        const auto focusedName = [list] {
            QAccessibleInterface* cell = list->focusChild();
            return cell && cell->state().focused ? cell->text(QAccessible::Name) : QString();
        };
        QCOMPARE(focusedName(), QString());
        grid.setFocus(Qt::TabFocusReason);
        QCOMPARE(focusedName(), cell2);
        QCOMPARE(list->indexOfChild(list->focusChild()), 2);

        QTest::keyClick(&grid, Qt::Key_Right);
        QTRY_COMPARE_WITH_TIMEOUT(focusedName(), cell3, test::kPlayerTimeout);
        QCOMPARE(list->indexOfChild(list->focusChild()), 3);
        QVERIFY(!list->child(2)->state().focused);

        QTest::keyClick(&grid, Qt::Key_Left);
        QTRY_COMPARE_WITH_TIMEOUT(focusedName(), cell2, test::kPlayerTimeout);

        grid.clearFocus();
        QCOMPARE(focusedName(), QString());
        QVERIFY(list->child(2)->state().selected); // still the current cell
    }

    // Tab goes round both panes and comes back to the strip where it started, visiting only
    // what can be seen and used, the left pane from top to bottom before the right: the player,
    // the strip, the capture bar, then the settings.
    void tabGoesRoundBothPanes() {
        Panes panes;
        QVERIFY(panes.load(clip_));
        panes.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&panes.window));
        QString fault;
        const QList<QWidget*> round = tabRound(panes.window, panes.grid(), fault);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const auto firstWhere = [&](auto test) {
            return std::find_if(round.begin(), round.end(), test) - round.begin();
        };
        const auto firstOf = [&](const char* className) {
            return firstWhere([&](QWidget* w) { return w->inherits(className); });
        };
        const auto named = [&](const char* objectName) {
            return firstWhere([&](QWidget* w) { return w->objectName() == objectName; });
        };
        const qsizetype capture = named("captureButton");
        const qsizetype chip = firstOf("kf::SegmentChip");
        QVERIFY2(capture < round.size(), "Tab skips the capture button");
        QVERIFY2(chip < round.size(), "Tab skips the segmented choices");
        QVERIFY(firstOf("kf::NumberField") < round.size());
        QVERIFY2(capture < chip, "Tab reaches the settings before the capture bar");
        // Round from the strip: the player is the last stop before it.
        QCOMPARE(nameOf(round.constLast()), nameOf(panes.left->findChild<PlayerView*>()));
        for (QWidget* widget : round)
            QVERIFY2(widget->isVisible() && widget->isEnabled(), qPrintable(nameOf(widget)));
    }

    // The player shows where Tab brought the keys, in either appearance, and not after a click,
    // which shows that by itself; the keys then reach the player.
    void playerShowsTheFocusFromTheKeyboard_data() {
        QTest::addColumn<ColorScheme>("scheme");
        QTest::newRow("light") << ColorScheme::light;
        QTest::newRow("dark") << ColorScheme::dark;
    }
    void playerShowsTheFocusFromTheKeyboard() {
        QFETCH(ColorScheme, scheme);
        Panes panes;
        panes.window.setPalette(AppPalette::forScheme(scheme).toQPalette(scheme));
        QVERIFY(panes.load(clip_));
        panes.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&panes.window));
        auto* player = panes.left->findChild<PlayerView*>();
        const QColor accent = AppPalette::forScheme(scheme).appAccent;
        const auto edgeIsAccent = [player, accent] {
            const QImage shot = player->grab().toImage();
            for (const QPoint at : {QPoint(0, shot.height() / 2), QPoint(shot.width() / 2, 0),
                                    QPoint(shot.width() - 1, shot.height() / 2)})
                if (shot.pixelColor(at).rgb() != accent.rgb())
                    return false;
            return true;
        };
        QVERIFY(!edgeIsAccent());

        panes.grid().setFocus(Qt::MouseFocusReason);
        QTest::keyClick(&panes.grid(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), player);
        QVERIFY(edgeIsAccent());

        const MediaTime before = panes.vm->video().player()->currentTime();
        QTest::keyClick(player, Qt::Key_Right);
        QTRY_VERIFY_WITH_TIMEOUT(panes.vm->video().player()->currentTime() > before,
                                 test::kPlayerTimeout);

        QTest::keyClick(player, Qt::Key_Tab);
        QVERIFY(!edgeIsAccent());
        QTest::mouseClick(&player->picture(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), player);
        QVERIFY(!edgeIsAccent());
    }

    // The other windows: Tab goes round each and comes back, however long the text typed in it.
    void tabGoesRoundEveryOtherWindow_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("help") << "help";
        QTest::newRow("feedback") << "feedback";
        QTest::newRow("about") << "about";
    }
    void tabGoesRoundEveryOtherWindow() {
        QFETCH(QString, window);
        Shell shell;
        QWidget* shown = nullptr;
        if (window == QLatin1String("help")) {
            shell.app.helpWindows().show(shell.app.helpContent());
            shown = shell.app.helpWindows().window();
        } else if (window == QLatin1String("feedback")) {
            shell.app.feedback().present(nullptr);
            shown = shell.app.feedback().window();
        } else {
            shell.app.about().present(nullptr);
            shown = shell.app.about().dialog();
        }
        QVERIFY(shown);
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown));
        QWidget* first = shown->nextInFocusChain();
        while (first != shown &&
               !((first->focusPolicy() & Qt::TabFocus) && first->isVisible() && first->isEnabled()))
            first = first->nextInFocusChain();
        QVERIFY(first != shown);
        QString fault;
        tabRound(*shown, *first, fault);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
