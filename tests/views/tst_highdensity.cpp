// The window on a high-density screen: run once per scale (QT_SCALE_FACTOR 1, 1.5 and 2), in
// both appearances. Each run leaves its screenshots in the test's output folder and fails when a
// thumbnail or a symbol would be a low-density picture enlarged, or a bar's items clip or
// overlap.
#include "shell/KestrelApp.h"
#include "shell/MainWindow.h"
#include "state/ExtractionViewModel.h"
#include "state/widgets/LeftPaneView.h"
#include "strip/CellImageChoice.h"
#include "strip/StripModel.h"
#include "strip/widgets/CellPictures.h"
#include "strip/widgets/ThumbnailGrid.h"
#include "support/FixedColorScheme.h"
#include "support/Fixtures.h"
#include "support/PlayerWaits.h"
#include "ui/AppearanceController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace kf;

namespace {

// The pixels a length of `points` covers on this screen, less one for rounding.
int leastPixels(double points, qreal ratio) {
    return int(std::floor(points * ratio)) - 1;
}

QString percentOf(qreal ratio) {
    return QString::number(int(std::lround(ratio * 100)));
}

// The widgets a bar lays out side by side, none over another and none past the bar's edge.
QStringList crowdingIn(const QWidget& bar) {
    QStringList faults;
    QList<QWidget*> items;
    for (QWidget* child : bar.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            items << child;
    for (int i = 0; i < items.size(); ++i) {
        const QRect place = items[i]->geometry();
        const QString name =
            QLatin1String(items[i]->metaObject()->className()) + " " + items[i]->objectName();
        if (!bar.rect().contains(place))
            faults << bar.objectName() + ": " + name + " goes past the edge";
        for (int j = i + 1; j < items.size(); ++j)
            if (place.intersects(items[j]->geometry()))
                faults << bar.objectName() + ": " + name + " overlaps " + items[j]->objectName();
        if (const auto* label = qobject_cast<const QLabel*>(items[i]);
            label && !label->wordWrap() && label->width() < label->minimumSizeHint().width())
            faults << bar.objectName() + ": " + name + " is cut short";
    }
    return faults;
}

} // namespace

class TestHighDensity : public QObject {
    Q_OBJECT
private:
    QString clip_;
    qreal ratio_ = 1;
    QDir output_;

private Q_SLOTS:
    void initTestCase() {
        ratio_ = qApp->devicePixelRatio();
        const QString asked = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
        QCOMPARE(ratio_, asked.toDouble());
        output_ = QDir(QStringLiteral(KF_TEST_OUTPUT_DIR "/highdensity"));
        QVERIFY(output_.mkpath(QStringLiteral(".")));
        test::IndexedClip recipe;
        recipe.seconds = 8;
        recipe.width = 640;
        recipe.height = 360;
        clip_ = test::indexedClip(QStringLiteral("highdensity-16x9.mp4"), recipe);
        QVERIFY(!clip_.isEmpty());
    }

    void sharpInBothAppearances_data() {
        QTest::addColumn<AppearancePreference>("appearance");
        QTest::newRow("light") << AppearancePreference::light;
        QTest::newRow("dark") << AppearancePreference::dark;
    }
    void sharpInBothAppearances() {
        QFETCH(AppearancePreference, appearance);
        KestrelApp app{std::make_unique<test::FixedColorScheme>(), std::nullopt};
        app.appearance().setPreference(appearance);
        MainWindow& window = app.window();
        window.resize(1100, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy loaded(&app.viewModel().video(), &LoadedVideo::loadFinished);
        app.openVideo(clip_);
        QVERIFY(loaded.wait(test::kPlayerTimeout));
        auto* grid = window.findChild<ThumbnailGrid*>();
        QVERIFY(grid);
        StripModel& model = *window.findChild<LeftPaneView*>()->stripModel();

        // Every cell of the first row has its own picture, and it has at least as many pixels
        // as the cell has device pixels: nothing is enlarged on the way to the screen.
        const qint64 row = std::min<qint64>(grid->columns(), grid->cellCount());
        QVERIFY(row > 0);
        for (qint64 index = 0; index < row; ++index) {
            const MediaTime time = model.geometry().sampleTime(index);
            CellImage picture;
            QTRY_VERIFY_WITH_TIMEOUT(
                (picture = chooseCellImage(model.cache(), time, model.widthBucket(), {})).source ==
                    CellImageSource::ownBucket,
                test::kPlayerTimeout);
            const QRectF cell = grid->cellRect(index);
            QVERIFY2(picture.thumbnail->image.width() >= leastPixels(cell.width(), ratio_),
                     qPrintable(QStringLiteral("%1 pixels for a cell %2 points wide")
                                    .arg(picture.thumbnail->image.width())
                                    .arg(cell.width())));
        }

        // Symbols are drawn for the screen's pixels, from their drawings.
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            if (!button->isVisible() || button->icon().isNull())
                continue;
            const QSize points = button->iconSize();
            const QPixmap symbol = button->icon().pixmap(points, ratio_);
            QVERIFY2(symbol.width() >= leastPixels(points.width(), ratio_) ||
                         symbol.height() >= leastPixels(points.height(), ratio_),
                     qPrintable(button->objectName()));
        }
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (label->isVisible() && !label->pixmap().isNull())
                QCOMPARE(label->pixmap().devicePixelRatio(), ratio_);
        }

        QStringList crowding;
        for (const char* bar : {"stripTransportBar", "stripZoomBar", "wideCaptureRow"})
            if (auto* widget = window.findChild<QWidget*>(QLatin1String(bar));
                widget && widget->isVisible())
                crowding << crowdingIn(*widget);
        QVERIFY2(crowding.isEmpty(), qPrintable(crowding.join(QLatin1Char('\n'))));

        // The first paint draws new pictures quickly; the screenshot shows their smooth form.
        window.grab();
        auto* pictures = grid->findChild<CellPictures*>();
        QVERIFY(pictures);
        QTRY_VERIFY(!pictures->hasPending());
        const QPixmap shot = window.grab();
        QCOMPARE(shot.devicePixelRatio(), ratio_);
        QCOMPARE(shot.width(), int(std::lround(window.width() * ratio_)));
        const QString name = QStringLiteral("window-%1-%2.png")
                                 .arg(percentOf(ratio_), QLatin1String(QTest::currentDataTag()));
        QVERIFY(shot.save(output_.filePath(name)));
    }
};

QTEST_MAIN(TestHighDensity)
#include "tst_highdensity.moc"
