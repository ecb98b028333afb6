// The records of the shot window's script notes and drawn lining as stored, and the production's operations
// on them: a line's parts, a note's take links, a scene taken off its shot.

#include "support/ProductionBuilder.h"

#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"

#include <gtest/gtest.h>

// Records are written through a builder-made production and read back by query or through the
// production's own retain, release and delete operations. Each test makes its own
// ProductionBuilder and counts on no rows but those it inserts. Parts and links name their owners
// by plain UUID strings, so made-up owners such as "line-1" and "note-1" serve without a row of
// their own. A retain call fills the caller's list; the matching release call takes that list with
// a flag saying whether the rows are deleted as well.
TEST(ShotNoteRecords, EveryTableIsInTheFileAndTheValuesReadBack)
{
    ProductionBuilder b;
    for (const QString table : {"tblActionNote", "tblActionNoteTake", "tblDialogChange",
                                "tblDialogChangeTake", "tblCameraLinePart"})
        EXPECT_TRUE(b.db()->tableExists(table)) << table.toStdString();

    auto note = b.insert<ActionNote>([](ActionNote &n) {
        n.setChangeType(1);
        n.setNote(QStringLiteral("He drops the cup"));
        n.setLinkWordRangeLocation(14);
        n.setLinkWordRangeLength(3);
    });
    auto part = b.insert<CameraLinePart>([](CameraLinePart &p) {
        p.setCameraLineUUID(QStringLiteral("line-1"));
        p.setScriptPartPercentage(0.375);
        p.setLineType(4);
    });
    auto change = b.insert<DialogChange>([](DialogChange &c) {
        c.setChangeType(3);
        c.setDialog(QStringLiteral("Now!"));
        c.setLinkWordPosition(2);
    });
    // The UUIDs are copied out first: once the records are let go, they are the only way back to
    // the rows.
    const QString noteUUID = note->actionNoteUUID(), partUUID = part->cameraLinePartUUID(),
                  changeUUID = change->dialogChangeUUID();
    // Dropped before the reopen, so that the reads below cannot be answered by the objects filled
    // in above.
    note.reset();
    part.reset();
    change.reset();
    b.reopen();

    auto readNote = getRecordForUUID<ActionNote>(b.db(), noteUUID);
    ASSERT_TRUE(readNote);
    EXPECT_EQ(readNote->note(), QStringLiteral("He drops the cup"));
    EXPECT_EQ(readNote->linkWordRangeLocation(), 14);
    EXPECT_EQ(readNote->linkWordRangeLength(), 3);
    auto readPart = getRecordForUUID<CameraLinePart>(b.db(), partUUID);
    ASSERT_TRUE(readPart);
    // 0.375 is 3/8 and exact in binary, so a difference here would come from storage and not from
    // rounding.
    EXPECT_DOUBLE_EQ(readPart->scriptPartPercentage(), 0.375);
    EXPECT_EQ(readPart->lineType(), 4);
    auto readChange = getRecordForUUID<DialogChange>(b.db(), changeUUID);
    ASSERT_TRUE(readChange);
    EXPECT_EQ(readChange->dialog(), QStringLiteral("Now!"));
    EXPECT_EQ(readChange->linkWordPosition(), 2);
}

TEST(ShotNoteRecords, ALineHasPartsUntilItsLastPartIsDeleted)
{
    ProductionBuilder b;
    auto *p = b.production().get();
    const QString line = QStringLiteral("line-1");
    EXPECT_FALSE(p->cameraLineHasParts(line));
    EXPECT_FALSE(p->cameraLineHasParts(QString()));
    for (int type : {1, 4})
        b.insert<CameraLinePart>([&](CameraLinePart &part) {
            part.setCameraLineUUID(line);
            part.setLineType(type);
        });
    // A part of another line. It would turn the count of 2 below into 3 if the lookup ignored the
    // line, and it must outlast the deletes.
    b.insert<CameraLinePart>([](CameraLinePart &part) { part.setCameraLineUUID(QStringLiteral("other")); });
    EXPECT_TRUE(p->cameraLineHasParts(line));

    RecordList<CameraLinePart> parts;
    p->retainCameraLinePartsForCameraLineUUID(parts, line);
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts.front()->lineType(), 1);
    // One of the two parts goes, so the answer stays true; only the second delete may turn it to
    // false.
    parts.front()->deleteFromDatabaseWithGroupUUID(QString());
    EXPECT_TRUE(p->cameraLineHasParts(line));
    // The list was filled before the single delete, so this call meets one part whose row is
    // already gone and one still stored, and has to cope with both.
    p->releaseCameraLinePartsAlsoDeleting(parts, true);
    EXPECT_FALSE(p->cameraLineHasParts(line));
    EXPECT_TRUE(p->cameraLineHasParts(QStringLiteral("other")));
}

TEST(ShotNoteRecords, ANotesTakeLinksAreItsOwn)
{
    ProductionBuilder b;
    auto *p = b.production().get();
    auto scene = b.addScene(QStringLiteral("12"));
    auto shot = b.addShot(scene, b.addShootDay(1), QStringLiteral("12A"));
    auto one = b.addTake(shot, 1), two = b.addTake(shot, 2);
    // Both takes are linked to the note and to the dialogue change, which gives two rows in each
    // link table.
    for (const auto &take : {one, two}) {
        b.insert<ActionNoteTake>([&](ActionNoteTake &link) {
            link.setActionNoteUUID(QStringLiteral("note-1"));
            link.setTakeUUID(take->takeUUID());
        });
        b.insert<DialogChangeTake>([&](DialogChangeTake &link) {
            link.setDialogChangeUUID(QStringLiteral("change-1"));
            link.setTakeUUID(take->takeUUID());
        });
    }
    // Take one again, for a second note: a lookup by take instead of by note would bring this link
    // into the list of "note-1".
    b.insert<ActionNoteTake>([&](ActionNoteTake &link) {
        link.setActionNoteUUID(QStringLiteral("note-2"));
        link.setTakeUUID(one->takeUUID());
    });

    RecordList<ActionNoteTake> noteLinks;
    p->retainActionNoteTakesForActionNoteUUID(noteLinks, QStringLiteral("note-1"));
    ASSERT_EQ(noteLinks.size(), 2);
    EXPECT_EQ(noteLinks.front()->takeUUID(), one->takeUUID());
    EXPECT_EQ(noteLinks.back()->takeUUID(), two->takeUUID());
    // With false the records are only let go. All 3 rows stay: two of "note-1" and one of
    // "note-2".
    p->releaseActionNoteTakesAlsoDeleting(noteLinks, false);
    EXPECT_EQ(countRecords<ActionNoteTake>(b.db()), 3);

    RecordList<DialogChangeTake> changeLinks;
    p->retainDialogChangeTakesForDialogChangeUUID(changeLinks, QStringLiteral("change-1"));
    ASSERT_EQ(changeLinks.size(), 2);
    p->releaseDialogChangeTakesAlsoDeleting(changeLinks, true);
    // Emptied by hand, so that the check below speaks of the second read and not of entries left
    // from the first.
    changeLinks.clear();
    p->retainDialogChangeTakesForDialogChangeUUID(changeLinks, QStringLiteral("change-1"));
    EXPECT_TRUE(changeLinks.empty());
}

TEST(ShotNoteRecords, ASceneTakenOffItsShotLeavesTheOtherScenes)
{
    ProductionBuilder b;
    auto *p = b.production().get();
    auto twelve = b.addScene(QStringLiteral("12"));
    auto thirteen = b.addScene(QStringLiteral("13"));
    auto shot = b.addShot(twelve, b.addShootDay(1), QStringLiteral("12A"));
    // The shot now has two scenes: twelve, linked when the shot was added, and thirteen through
    // this link.
    auto link = b.addShotScene(shot, thirteen);

    p->deleteShotScene(link->shotSceneUUID());
    p->deleteShotScene(QStringLiteral("no-such-link")); // nothing to delete, nothing raised
    RecordList<ShotScene> links;
    p->retainShotScenesForShotUUID(links, shot->shotUUID());
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links.front()->sceneUUID(), twelve->sceneUUID());
    // No shot has a null UUID, so none is excepted here: false means that scene 13 has no shot
    // left at all.
    EXPECT_FALSE(p->anyShotsForSceneUUIDExceptShotUUID(thirteen->sceneUUID(), QString()));
}
