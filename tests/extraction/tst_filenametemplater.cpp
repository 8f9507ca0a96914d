/*
 * Checks how FilenameTemplater turns a pattern into a file stem. Each row of renders_data gives a
 * pattern, a video name, a zero-based index, a counter start, a padding width, a media time in
 * seconds and a frame rate. renders builds one templater from pattern, start and padding, then
 * compares a single render call with the expected text. The rows cover the tokens {name},
 * {counter}, {index}, {timecode}, {frame} and {seconds}, including widths, overflow and a NaN
 * time. A separate test covers the clock tokens {date} and {time}.
 */
#include "extraction/FilenameTemplater.h"

#include <QDateTime>
#include <QtTest>
#include <limits>

using namespace kf;

class FilenameTemplaterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void renders_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("index");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("padding");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<float>("rate");
        QTest::addColumn<QString>("expected");

        // Index max64 with start 1 makes a counter one past the largest qint64; the row expects
        // 9223372036854775808 for both tokens, so neither value wraps.
        constexpr qint64 max64 = std::numeric_limits<qint64>::max();
        const QString all = QStringLiteral("{name}|{counter}|{index}|{timecode}|{frame}|{seconds}");

        // Worked: 83.5 s at 30 fps is 1 min 23 s plus 0.5 × 30 = 15 frames, hence 00-01-23-15.
        // {frame} is 83.5 × 30 = 2505, and {seconds} gives minutes, seconds and milliseconds, with
        // hours added only when nonzero, as the 3723.25 row shows.
        QTest::newRow("default pattern")
            << "{name}_{timecode}"
            << "clip" << 0ll << 1ll << 4ll << 83.5 << 30.f << "clip_00-01-23-15";
        QTest::newRow("every token but the clock")
            << all << "clip" << 0ll << 1ll << 4ll << 83.5 << 30.f
            << "clip|0001|1|00-01-23-15|2505|01-23-500";
        // Counter is start plus index: 1 + 2 = 3, zero-padded to width 4 as 0003.
        QTest::newRow("third file") << "{counter}"
                                    << "clip" << 2ll << 1ll << 4ll << 0.0 << 30.f << "0003";
        QTest::newRow("start 10, third file")
            << "{counter}"
            << "clip" << 2ll << 10ll << 4ll << 0.0 << 30.f << "0012";
        QTest::newRow("counter wider than padding")
            << "{counter}"
            << "clip" << 0ll << 123ll << 2ll << 0.0 << 30.f << "123";
        QTest::newRow("padding 0") << "{counter}"
                                   << "clip" << 0ll << 7ll << 0ll << 0.0 << 30.f << "7";
        QTest::newRow("negative padding is none")
            << "{counter}"
            << "clip" << 0ll << 7ll << -4ll << 0.0 << 30.f << "7";
        // -5 padded to width 4 puts the minus sign first and counts it in the width: -005.
        QTest::newRow("negative counter keeps its sign inside the width")
            << "{counter}"
            << "clip" << 0ll << -5ll << 4ll << 0.0 << 30.f << "-005";
        QTest::newRow("counter beyond 32 bits")
            << "{counter}"
            << "clip" << 0ll << (1ll << 40) << 4ll << 0.0 << 30.f << "1099511627776";
        QTest::newRow("counter beyond 64 bits") << "{counter}_{index}"
                                                << "clip" << max64 << 1ll << 4ll << 0.0 << 30.f
                                                << "9223372036854775808_9223372036854775808";
        // Padding is capped so that the whole counter is 255 characters: 254 zeros and the digit
        // 1.
        QTest::newRow("absurd padding stops at a file name's length")
            << "{counter}"
            << "clip" << 0ll << 1ll << 1'000'000'000ll << 0.0 << 30.f << QString(254, u'0') + u'1';
        QTest::newRow("frame padded like the counter")
            << "{frame}"
            << "clip" << 0ll << 1ll << 4ll << 5 / 30.0 << 30.f << "0005";
        QTest::newRow("frame with padding 2")
            << "{frame}"
            << "clip" << 0ll << 1ll << 2ll << 83.5 << 30.f << "2505";
        QTest::newRow("seconds with hours")
            << "{seconds}"
            << "clip" << 0ll << 1ll << 4ll << 3723.25 << 30.f << "01-02-03-250";
        // 60 s at 29.97 fps gives frame 1798, and the timecode 00-00-59-28 is those 1798 frames
        // split at 30 per second (59 × 30 + 28).
        QTest::newRow("timecode at 29.97")
            << "{timecode}_{frame}"
            << "clip" << 0ll << 1ll << 4ll << 60.0 << 29.97f << "00-00-59-28_1798";
        // {index} is index plus one and takes no account of start: index 0 with start 10 still
        // gives 1.
        QTest::newRow("index ignores start") << "{index}"
                                             << "clip" << 0ll << 10ll << 4ll << 0.0 << 30.f << "1";
        QTest::newRow("token twice") << "{name}-{name}"
                                     << "clip" << 0ll << 1ll << 4ll << 0.0 << 30.f << "clip-clip";
        QTest::newRow("empty pattern") << ""
                                       << "clip" << 0ll << 1ll << 4ll << 0.0 << 30.f << "";
        // Only exact lower-case token names are replaced; anything else in braces is copied
        // through.
        QTest::newRow("unknown and miscased braces stay")
            << "{foo}_{NAME}_{name}"
            << "clip" << 0ll << 1ll << 4ll << 0.0 << 30.f << "{foo}_{NAME}_clip";
        // Tokens inside the substituted name are expanded too, so {name} is replaced before
        // {counter} and {frame}; changing that order changes this row.
        QTest::newRow("name expanded by later tokens")
            << "{name}"
            << "clip{counter}{frame}" << 0ll << 1ll << 4ll << 83.5 << 30.f << "clip00012505";
        // Path separators and .. in the name pass through unchanged.
        QTest::newRow("separators left to the writer")
            << "{name}/x"
            << "../a" << 0ll << 1ll << 4ll << 0.0 << 30.f << "../a/x";
        // A NaN time renders every time-based token as zeros at its usual width.
        QTest::newRow("time without seconds") << all << "clip" << 0ll << 1ll << 4ll << qQNaN()
                                              << 30.f << "clip|0001|1|00-00-00-00|0000|00-00-000";
    }

    void renders() {
        QFETCH(QString, pattern);
        QFETCH(QString, name);
        QFETCH(qint64, index);
        QFETCH(qint64, start);
        QFETCH(qint64, padding);
        QFETCH(double, seconds);
        QFETCH(float, rate);
        QFETCH(QString, expected);

        // Start and padding are fixed for each templater; name, index, time and rate vary with
        // each render call.
        const FilenameTemplater templater{pattern, start, padding};
        QCOMPARE(templater.render(name, index, MediaTime::fromSeconds(seconds), rate), expected);
    }

    // The clock is read at the call, once, so the date and the time come from one reading.
    void clockTokensAreTheMomentOfTheCall() {
        const FilenameTemplater templater{QStringLiteral("{name}_{time}"), 1, 4};
        const auto text = [](const QDateTime& at) {
            return QStringLiteral("clip") + at.toString(QStringLiteral("yyyy-MM-dd")) + u'_' +
                   at.toString(QStringLiteral("HH-mm-ss"));
        };

        const QDateTime before = QDateTime::currentDateTime();
        const QString stem =
            templater.render(QStringLiteral("clip{date}"), 0, MediaTime::zero(), 30.f);
        const QDateTime after = QDateTime::currentDateTime();

        // {date} arrives through the name and {time} through the pattern. Either reading is
        // accepted because the second may tick during render, but the date and time must come from
        // the same one.
        QVERIFY2(stem == text(before) || stem == text(after), qPrintable(stem));
    }
};

QTEST_APPLESS_MAIN(FilenameTemplaterTest)
#include "tst_filenametemplater.moc"
