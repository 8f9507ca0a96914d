/*
 * HelpViewModel is built from HelpContent, which holds a list of topics plus a title. Each topic
 * has an id, a title, a source text and an optional group. The model holds search text and a
 * selected topic id. Setting the search text drives filteredTopics, filteredGroups, searchHits and
 * hasNoResults. After a search change, revealSelection moves the selection onto a match when the
 * selection has fallen out of the filter. The tests change search or selection and compare topic
 * ids, and spies check that searchTextChanged and selectionChanged fire only on a real change.
 */
#include "help/HelpViewModel.h"

#include <QSignalSpy>
#include <QTest>

using namespace kf;

namespace {

// Four topics in manifest order, which unfiltered lists keep. The bodies hold raw markup and a
// link target so that filters can be checked against the source text, and the last topic has no
// group.
HelpContent sample() {
    return {
        {{"start", "Getting Started", "Open a video with **Ctrl+O**.", "Basics"},
         {"capture", "Capturing Frames", "Press Q to capture. See [names](patterns.md).", "Basics"},
         {"patterns", "File Names", "Tokens such as {timecode}.", "Export"},
         {"troubles", "Troubleshooting", "A video that will not open.", std::nullopt}},
        "Kestrel Frames Help",
        std::nullopt};
}

// Reduces topics to their ids so comparisons print short, readable lists.
QStringList ids(const QList<HelpTopic>& topics) {
    QStringList result;
    for (const HelpTopic& topic : topics)
        result << topic.id;
    return result;
}

} // namespace

class TestHelpViewModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With no search, the selection starts on the first topic and there are no hits; fallback
    // content gives no selection and so no selected topic.
    void startsOnTheFirstTopic() {
        HelpViewModel model(sample());
        QCOMPARE(model.selection(), std::optional<QString>("start"));
        QCOMPARE(model.searchText(), QString());
        QVERIFY(!model.isSearching());
        QCOMPARE(ids(model.filteredTopics()),
                 (QStringList{"start", "capture", "patterns", "troubles"}));
        QVERIFY(model.searchHits().isEmpty());

        HelpViewModel empty(HelpContent::fallback());
        QVERIFY(!empty.selection());
        QVERIFY(!empty.selectedTopic());
    }

    // Each row gives the raw search text and the ids expected, in order. noResults is true only
    // for a non-blank search that finds nothing.
    void filter_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<bool>("noResults");
        QTest::newRow("blank is no search")
            << " \n\t" << QStringList{"start", "capture", "patterns", "troubles"} << false;
        QTest::newRow("title, any case") << "  capturing " << QStringList{"capture"} << false;
        QTest::newRow("body") << "VIDEO" << QStringList{"start", "troubles"} << false;
        // patterns.md exists only inside the link in capture's body, so matching runs on the
        // unrendered source.
        QTest::newRow("link target") << "patterns.md" << QStringList{"capture"} << false;
        QTest::newRow("markup is part of the source") << "**ctrl" << QStringList{"start"} << false;
        // vidéo does not match video in start or troubles, so accents are not folded away.
        QTest::newRow("accents count") << "vidéo" << QStringList{} << true;
        QTest::newRow("nothing") << "zebra" << QStringList{} << true;
    }
    void filter() {
        QFETCH(QString, search);
        QFETCH(QStringList, found);
        QFETCH(bool, noResults);
        HelpViewModel model(sample());
        model.setSearchText(search);
        QCOMPARE(ids(model.filteredTopics()), found);
        QCOMPARE(model.hasNoResults(), noResults);
        // Hits exist only while searching: a blank search lists every topic yet yields zero hits.
        QCOMPARE(model.searchHits().size(), model.isSearching() ? found.size() : 0);
    }

    void filterFoldsCaseByLocale() {
        const HelpContent content{{{"city", "İstanbul", "", {}}}, "Help", std::nullopt};
        // The locale is passed in for case folding; under Turkish rules İ lowers to i, so istanbul
        // matches the title.
        HelpViewModel turkish(content, QLocale(QLocale::Turkish, QLocale::Turkey));
        turkish.setSearchText("istanbul");
        QCOMPARE(ids(turkish.filteredTopics()), QStringList{"city"});
        // The matches inside the text are found without a locale.
        QVERIFY(kf::findMatches("istanbul", "İstanbul").isEmpty());
    }

    void groupsAndHitsFollowTheFilter() {
        HelpViewModel model(sample());
        // "to" is found in capture's body and in the "To" of "Tokens" in patterns, and nowhere in
        // start or troubles.
        model.setSearchText("to");
        // While searching, one ranked list without sections.
        const QList<HelpTopicGroup> groups = model.filteredGroups();
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups[0].name, QString());
        QCOMPARE(ids(groups[0].topics), (QStringList{"capture", "patterns"}));
        const std::optional<HelpSearchHit> hit = model.searchHit("patterns");
        QVERIFY(hit);
        QCOMPARE(hit->snippet->text, QString("Tokens such as {timecode}."));
        // One range covering the two characters "To" at the start of the snippet.
        QCOMPARE(hit->snippet->emphasis, (QList<TextRange>{{0, 2}}));
        QVERIFY(!model.searchHit("start"));

        model.setSearchText("zebra");
        QVERIFY(model.filteredGroups().isEmpty());
        model.setSearchText("");
        // Clearing the search brings back the content's own sections, compared whole with
        // HelpContent::groups().
        QCOMPARE(model.filteredGroups(), sample().groups());
    }

    void rankedByRelevance_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("ranked");
        // For "pattern": same's title equals it, starts' title begins with it and holds' title
        // contains it. heading has it in a heading, and often has it three times in its body
        // against heading's two. hidden has it only in a link target, so it comes last.
        QTest::newRow("title, then heading, then count, hidden last")
            << "pattern" << QStringList{"same", "starts", "holds", "heading", "often", "hidden"};
        QTest::newRow("trimmed, any case")
            << "  PATTERNS " << QStringList{"holds", "heading", "often"};
        // often and hidden each hold "here" once, so they keep the order in which the content
        // lists them.
        QTest::newRow("equals keep manifest order") << "here" << QStringList{"often", "hidden"};
    }
    void rankedByRelevance() {
        QFETCH(QString, search);
        QFETCH(QStringList, ranked);
        // Declared in an order unlike any expected ranking, so a passing row shows the order comes
        // from ranking.
        const HelpContent content{
            {{"often", "Overview", "Patterns appear here: pattern, pattern.", "A"},
             {"heading", "Naming", "# File patterns\n\nOne pattern.", "B"},
             {"starts", "Pattern tokens", "x", "A"},
             {"hidden", "Links", "[see](pattern.md) here", {}},
             {"same", "Pattern", "", "B"},
             {"holds", "Old patterns", "", {}}},
            "Help",
            std::nullopt};
        HelpViewModel model(content);
        model.setSearchText(search);
        QCOMPARE(ids(model.filteredTopics()), ranked);
        QStringList hits;
        // searchHits must follow the same ranking as filteredTopics.
        for (const HelpSearchHit& hit : model.searchHits())
            hits << hit.topic.id;
        QCOMPARE(hits, ranked);
    }

    void revealSelection() {
        HelpViewModel model(sample());
        model.setSelection("patterns");
        // Spying starts after the first selection, so only the changes below are counted.
        QSignalSpy selectionChanged(&model, &HelpViewModel::selectionChanged);

        // The selected topic still matches: it stays.
        model.setSearchText("tokens");
        model.revealSelection();
        QCOMPARE(model.selection(), std::optional<QString>("patterns"));
        QCOMPARE(selectionChanged.size(), 0);

        // It no longer matches: the first match is selected.
        model.setSearchText("video");
        model.revealSelection();
        QCOMPARE(model.selection(), std::optional<QString>("start"));
        QCOMPARE(selectionChanged.size(), 1);

        // Nothing matches: the selection stays, and stays readable.
        model.setSearchText("zebra");
        model.revealSelection();
        QCOMPARE(model.selection(), std::optional<QString>("start"));
        QCOMPARE(model.selectedTopic()->title, QString("Getting Started"));

        // Clearing the search keeps it.
        model.setSelection("troubles");
        model.setSearchText("");
        model.revealSelection();
        QCOMPARE(model.selection(), std::optional<QString>("troubles"));

        // Without a selection, any search with results picks the first.
        model.setSelection(std::nullopt);
        model.setSearchText("file");
        model.revealSelection();
        // file matches only the title File Names.
        QCOMPARE(model.selection(), std::optional<QString>("patterns"));
    }

    void selectedTopicIgnoresTheFilter() {
        HelpViewModel model(sample());
        model.setSelection("troubles");
        model.setSearchText("tokens");
        // troubles does not match tokens yet is returned, because the lookup runs over all topics,
        // not the filtered ones.
        QCOMPARE(model.selectedTopic()->id, QString("troubles"));
        model.setSelection("no such topic");
        QVERIFY(!model.selectedTopic());
    }

    void notifiesOnlyOnChange() {
        HelpViewModel model(sample());
        QSignalSpy search(&model, &HelpViewModel::searchTextChanged);
        QSignalSpy selection(&model, &HelpViewModel::selectionChanged);
        model.setSearchText("a");
        model.setSearchText("a");
        // start is already the initial selection, so this call emits nothing. Of these calls only
        // the first search and the first capture change a value, giving one signal each.
        model.setSelection("start");
        model.setSelection("capture");
        model.setSelection("capture");
        QCOMPARE(search.size(), 1);
        QCOMPARE(selection.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestHelpViewModel)
#include "tst_helpviewmodel.moc"
