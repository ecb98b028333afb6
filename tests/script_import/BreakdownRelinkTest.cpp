// The breakdown links of a replaced script revision brought to the paragraphs of the revision that replaced
// it (as after a downloaded revision): pairing by text and by words, selections fitted to the new text, and
// what stayed on the old paragraphs removed.

#include "platform/data/records/ElementScriptPart.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/StripScriptPart.h"
#include "platform/data/records/StripScriptPartSelection.h"
#include "script/ScriptPartMatcher.h"
#include "support/ProductionBuilder.h"

#include <gtest/gtest.h>

namespace {

class BreakdownRelinkTest : public ::testing::Test {
protected:
    std::shared_ptr<ScriptRevision> revision(qint64 order)
    {
        return b.insert<ScriptRevision>([&](ScriptRevision &r) {
            r.setEpisodeUUID(b.episodeUUID());
            r.setImportOrder(order);
        });
    }
    std::shared_ptr<Scene> scene(const std::shared_ptr<ScriptRevision> &in, const QString &number)
    {
        auto s = b.addScene(number);
        s->setScriptRevisionUUID(in->scriptRevisionUUID());
        s->save();
        return s;
    }
    std::shared_ptr<StripScriptPart> strip(const std::shared_ptr<ScriptPart> &part)
    {
        return b.insert<StripScriptPart>([&](StripScriptPart &p) {
            p.setScriptPartUUID(part->scriptPartUUID());
            p.setSceneUUID(part->sceneUUID());
        });
    }
    std::shared_ptr<StripScriptPartSelection> select(const std::shared_ptr<StripScriptPart> &on, qint64 at,
                                                     qint64 length, const QString &text)
    {
        return b.insert<StripScriptPartSelection>([&](StripScriptPartSelection &s) {
            s.setStripScriptPartUUID(on->stripScriptPartUUID());
            s.setRangeLocation(at);
            s.setRangeLength(length);
            s.setSelectedText(text);
        });
    }
    qint64 count(const QString &table, const QString &key, const QString &uuid)
    {
        return b.db()
            ->scalar(
                QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ? AND DeletedFlag = 0").arg(table, key),
                {uuid})
            .toLongLong();
    }
    QString range(const QString &table, const QString &key, const QString &uuid)
    {
        Statement row = b.db()->prepare(
            QStringLiteral("SELECT RangeLocation, RangeLength FROM %1 WHERE %2 = ?").arg(table, key));
        row.bindAll({uuid});
        return row.step() ? QStringLiteral("%1,%2").arg(row.integer(0)).arg(row.integer(1)) : QString();
    }

    ProductionBuilder b;
};

TEST_F(BreakdownRelinkTest, LinksFollowTheirWordsIntoTheNewRevision)
{
    const auto a = revision(1);
    const auto oldScene = scene(a, QStringLiteral("1"));
    const auto oldRuns = b.addScriptPart(oldScene, 2, QStringLiteral("He runs."));
    b.addScriptPart(oldScene, 2, QStringLiteral("She waits by the door"));
    b.addScriptPart(oldScene, 2, QStringLiteral("Gone words here"));
    const auto oldDialogue = b.addScriptPart(oldScene, 4, QStringLiteral("Wait for me"));
    const auto onOld = strip(oldRuns);

    const auto r = revision(2);
    const auto newScene = scene(r, QStringLiteral("1"));
    const auto runs = b.addScriptPart(newScene, 2, QStringLiteral("HE RUNS."));
    const QString waitsText = QStringLiteral("Now she waits quietly by the old door");
    const auto waits = b.addScriptPart(newScene, 2, waitsText);
    b.addScriptPart(newScene, 2, QStringLiteral("Something else entirely"));
    // Same words, another part type: no pair for the old dialogue line.
    const auto action = b.addScriptPart(newScene, 2, QStringLiteral("Wait for me here"));
    const auto onlyNew = scene(r, QStringLiteral("9"));
    const auto lone = b.addScriptPart(onlyNew, 2, QStringLiteral("A scene of its own"));

    // Paired by text: its links stay as they were, even a range that no longer fits its words.
    const auto kept = select(strip(runs), 0, 4, QStringLiteral("runs"));
    // Paired by words: each selection fitted to the new text.
    const auto fitted = strip(waits);
    const auto door = select(fitted, 18, 4, QStringLiteral("door"));
    const auto window = select(fitted, 0, 13, QStringLiteral("by the window"));
    const auto past = select(fitted, 30, 20, QStringLiteral("old door and more"));
    const auto emptied = strip(waits);
    const auto lost = select(emptied, 0, 5, QStringLiteral("porch"));
    const auto tag = b.insert<ElementScriptPart>([&](ElementScriptPart &e) {
        e.setScriptPartUUID(waits->scriptPartUUID());
        e.setRangeLocation(4);
        e.setRangeLength(3);
        e.setSelectedText(QStringLiteral("she"));
    });
    const auto onAction = select(strip(action), 0, 4, QStringLiteral("Wait"));
    const auto untouched = select(strip(lone), 40, 10, QStringLiteral("nowhere"));

    ScriptPartMatcher::relinkBreakdownToRevision(*b.production(), a->scriptRevisionUUID(),
                                                 r->scriptRevisionUUID());

    EXPECT_EQ(count(QStringLiteral("tblStripScriptPart"), QStringLiteral("StripScriptPartUUID"),
                    onOld->stripScriptPartUUID()),
              0);
    EXPECT_EQ(range(QStringLiteral("tblStripScriptPartSelection"),
                    QStringLiteral("StripScriptPartSelectionUUID"), kept->stripScriptPartSelectionUUID()),
              QStringLiteral("0,4"));
    EXPECT_EQ(range(QStringLiteral("tblStripScriptPartSelection"),
                    QStringLiteral("StripScriptPartSelectionUUID"), door->stripScriptPartSelectionUUID()),
              QStringLiteral("%1,4").arg(waitsText.indexOf(QStringLiteral("door"))));
    EXPECT_EQ(count(QStringLiteral("tblStripScriptPartSelection"),
                    QStringLiteral("StripScriptPartSelectionUUID"), window->stripScriptPartSelectionUUID()),
              0);
    EXPECT_EQ(range(QStringLiteral("tblStripScriptPartSelection"),
                    QStringLiteral("StripScriptPartSelectionUUID"), past->stripScriptPartSelectionUUID()),
              QStringLiteral("30,%1").arg(waitsText.size() - 30));
    EXPECT_EQ(count(QStringLiteral("tblStripScriptPartSelection"),
                    QStringLiteral("StripScriptPartSelectionUUID"), lost->stripScriptPartSelectionUUID()),
              0);
    EXPECT_EQ(count(QStringLiteral("tblStripScriptPart"), QStringLiteral("StripScriptPartUUID"),
                    emptied->stripScriptPartUUID()),
              0);
    EXPECT_EQ(count(QStringLiteral("tblStripScriptPart"), QStringLiteral("StripScriptPartUUID"),
                    fitted->stripScriptPartUUID()),
              1);
    EXPECT_EQ(range(QStringLiteral("tblElementScriptPart"), QStringLiteral("ElementScriptPartUUID"),
                    tag->elementScriptPartUUID()),
              QStringLiteral("%1,3").arg(waitsText.indexOf(QStringLiteral("she"))));
    // The paragraph of another type and the scene new to the revision keep what they had.
    EXPECT_EQ(range(QStringLiteral("tblStripScriptPartSelection"),
                    QStringLiteral("StripScriptPartSelectionUUID"), onAction->stripScriptPartSelectionUUID()),
              QStringLiteral("0,4"));
    EXPECT_EQ(range(QStringLiteral("tblStripScriptPartSelection"),
                    QStringLiteral("StripScriptPartSelectionUUID"),
                    untouched->stripScriptPartSelectionUUID()),
              QStringLiteral("40,10"));
    // Nothing is left on the old scene's paragraphs.
    EXPECT_EQ(b.db()
                  ->scalar(QStringLiteral("SELECT count(*) FROM tblStripScriptPart s JOIN tblScriptPart p ON"
                                          " p.ScriptPartUUID = s.ScriptPartUUID WHERE p.SceneUUID = ? AND"
                                          " s.DeletedFlag = 0"),
                           {oldScene->sceneUUID()})
                  .toLongLong(),
              0);
    EXPECT_EQ(oldDialogue->partType(), 4);
}

// The pairing of a downloaded revision is its own, not the import's: a paragraph of the same text is paired
// whatever its kind and however often it was paired already, so a longer paragraph of the old one's kind
// is left alone; pairing by words asks only the same part type, whether or not the line holds the
// character alone.
TEST_F(BreakdownRelinkTest, ADownloadedRevisionPairsByTextWhateverTheKindAndByWordsByPartTypeAlone)
{
    const auto a = revision(1);
    const auto oldScene = scene(a, QStringLiteral("1"));
    b.addScriptPart(oldScene, 2, QStringLiteral("Wait for me"));
    b.addScriptPart(oldScene, 2, QStringLiteral("Wait for me"));
    auto oldLine = b.addScriptPart(oldScene, 4, QStringLiteral("BOB Hello"));

    const auto r = revision(2);
    const auto newScene = scene(r, QStringLiteral("1"));
    b.addScriptPart(newScene, 4, QStringLiteral("WAIT FOR ME"));
    const auto longer = b.addScriptPart(newScene, 2, QStringLiteral("Wait for me now"));
    auto characterLine = b.addScriptPart(newScene, 4, QStringLiteral("BOB Hello there"));
    characterLine->setCharacterOnly(QStringLiteral("1"));
    characterLine->save();
    // Neither selection's text is in its paragraph: fitting a paragraph deletes it.
    const auto onLonger = select(strip(longer), 0, 5, QStringLiteral("porch"));
    const auto onCharacterLine = select(strip(characterLine), 0, 4, QStringLiteral("gone"));

    ScriptPartMatcher::relinkBreakdownToRevision(*b.production(), a->scriptRevisionUUID(),
                                                 r->scriptRevisionUUID());

    EXPECT_EQ(count(QStringLiteral("tblStripScriptPartSelection"),
                    QStringLiteral("StripScriptPartSelectionUUID"), onLonger->stripScriptPartSelectionUUID()),
              1)
        << "both old paragraphs were paired by their text with the dialogue line";
    EXPECT_EQ(count(QStringLiteral("tblStripScriptPartSelection"),
                    QStringLiteral("StripScriptPartSelectionUUID"),
                    onCharacterLine->stripScriptPartSelectionUUID()),
              0)
        << "the old line was paired by its words and the new one fitted";
    EXPECT_EQ(oldLine->partType(), 4);
}

} // namespace
