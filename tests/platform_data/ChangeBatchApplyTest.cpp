// Applying a downloaded batch to a real production file: records written by one file's own writers arrive in
// another as they were, in one transaction with the batch's number; a batch naming what the catalogue does
// not know, or an attachment content that did not arrive, is refused whole and the file stays as it was.

#include "platform/data/sharing/ChangeBatchApply.h"
#include "platform/data/records/Attachment.h"
#include "platform/util/StringCipher.h"
#include "support/DatabaseDump.h"
#include "support/ProductionBuilder.h"

#include <gtest/gtest.h>

namespace {

using ChangeBatch::Change;

// Takes records made in a source production, turns them into changes with that production's own
// payload writer, applies them to a separate target production, and reads both databases with
// plain SQL to compare. Tables and columns travel in a change as numbers, so the helpers look them
// up by name. The cases share one pattern: apply with a batch number, check the result, then check
// the stored number and the rows, because a refusal has to show in all three.
int tableNumber(const char *table)
{
    return SchedulingDatabaseTables::tableNumberForTable(QString::fromLatin1(table));
}

// The number is given as text because a change carries its column as a string, while its table is
// an int.
QString column(const char *table, const char *name)
{
    return QString::number(SchedulingDatabaseTables::columnNumberForTable(QString::fromLatin1(table),
                                                                          QString::fromLatin1(name)));
}

// The row becomes one string of name=value pieces, so a single comparison covers every column and
// a failure prints the names. An empty string means no row has that uuid. The table and key names
// go into the SQL text itself and must be plain identifiers; only the uuid is bound.
QString rowOf(Database &db, const QString &table, const QString &key, const QString &uuid)
{
    Statement row = db.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, key));
    row.bindAll({uuid});
    QString text;
    if (row.step()) {
        for (int c = 0; c < row.columnCount(); ++c)
            text += row.columnName(c) + QLatin1Char('=') + row.text(c) + QLatin1Char('|');
    }
    return text;
}

// Reads what the target itself has stored, not what the apply call returned, so it shows whether
// the number was written with the changes or left alone with them.
qint64 lastBatch(Database &db)
{
    return db.scalar(QStringLiteral("SELECT LastDataSharingBatchIDDownloaded FROM tblProduction"))
        .toLongLong();
}

// Each test gets two fresh productions. The test framework builds the two members before SetUp and
// destroys them after TearDown, so the builders are made and torn down outside the time the test
// key is set.
class ChangeBatchApplyTest : public ::testing::Test {
protected:
    void SetUp() override { setCipherKey("apply test key"); }
    // The key is shared by the whole process; clearing it keeps it from reaching the next test.
    void TearDown() override { setCipherKey({}); }

    // An insert of a record of `source` as its payload writer gives it.
    Change insertOf(const char *table, const QString &uuid)
    {
        QString payload;
        // The writer fills the payload through its second argument. The "#!" goes into the
        // payload's own markers, the same shape as the payloads written by hand further down.
        source.production()->dataSharingInsertFor(QString::fromLatin1(table), payload, QStringLiteral("#!"),
                                                  uuid);
        // The fields are type, time, table, uuid, column and value. Time stays empty because a
        // downloaded record carries none, and column because the payload names its own columns.
        return {QStringLiteral("I"), {}, tableNumber(table), uuid, {}, payload};
    }

    ProductionBuilder source{QStringLiteral("Source.korvaneqx")};
    ProductionBuilder target{QStringLiteral("Target.korvaneqx")};
};

TEST_F(ChangeBatchApplyTest, EachKindOfChangeArrivesAsItWasMade)
{
    const auto scene = source.addScene(QStringLiteral("12A"));
    // The quote and the statement after it would end a string literal if the value were ever
    // pasted into SQL, so the row comparison below also proves that values are bound or quoted.
    scene->setAct(QStringLiteral("Act'); DROP TABLE tblScene; --"));
    scene->save();
    auto attachment =
        source.insert<Attachment>([](Attachment &a) { a.setFileName(QStringLiteral("Slate.pdf")); });
    const QByteArray file("%PDF-1.4 the call sheet");
    // The length is given outright: one byte 0x89, three for PNG, a space and nine letters make
    // 14. That first byte is not valid UTF-8 on its own, so the thumbnail comes back equal only if
    // it is handled as bytes throughout.
    const QByteArray thumbnail("\x89PNG thumbnail", 14);

    QString sortOrder;
    source.production()->columnValueFor(QStringLiteral("tblScene"), sortOrder, QStringLiteral("SortOrder"),
                                        scene->sceneUUID());
    // The order matters: the inserts come first because the updates after them address the same
    // records by uuid. The two content updates carry only a name such as B-FILE; the bytes are
    // looked up under that name in the map handed to the apply call.
    const QList<Change> changes{
        insertOf("tblScene", scene->sceneUUID()),
        insertOf("tblAttachment", attachment->attachmentUUID()),
        {QStringLiteral("U"),
         {},
         tableNumber("tblAttachment"),
         attachment->attachmentUUID(),
         ChangeBatch::FileContentColumn,
         QStringLiteral("B-FILE")},
        {QStringLiteral("U"),
         {},
         tableNumber("tblAttachment"),
         attachment->attachmentUUID(),
         ChangeBatch::ThumbnailColumn,
         QStringLiteral("B-THUMB")},
        {QStringLiteral("U"),
         {},
         tableNumber("tblScene"),
         scene->sceneUUID(),
         column("tblScene", "SortOrder"),
         QStringLiteral("12")},
    };
    // Counts the progress calls. The callback expects n to run 1, 2, 3, 4, 5 with no gap or
    // repeat.
    int shown = 0;
    const ChangeBatchApplyResult applied = applyDownloadedChanges(
        *target.db(), changes, {{QStringLiteral("B-FILE"), file}, {QStringLiteral("B-THUMB"), thumbnail}}, 41,
        [&](int n, int count) {
            EXPECT_EQ(count, 5);
            EXPECT_EQ(n, ++shown);
        });
    ASSERT_TRUE(applied.ok) << qPrintable(applied.error);
    EXPECT_EQ(applied.applied, 5);
    // Needed beside the checks inside the callback, which would all pass if it were never called.
    EXPECT_EQ(shown, 5);
    EXPECT_FALSE(applied.scriptRevisionInserted);
    EXPECT_EQ(lastBatch(*target.db()), 41);

    // The scene's row is the source's, the SQL in a value kept as text; the sort order an integer.
    scene->setSortOrder(12);
    // The source is given the sort order the update carried, after its insert payload was taken,
    // so both rows should now be equal in every column.
    scene->save();
    EXPECT_EQ(
        rowOf(*target.db(), QStringLiteral("tblScene"), QStringLiteral("SceneUUID"), scene->sceneUUID()),
        rowOf(*source.db(), QStringLiteral("tblScene"), QStringLiteral("SceneUUID"), scene->sceneUUID()));
    // The row comparison reads each column as text, where an integer 12 and a string "12" look the
    // same, so the stored type is asked for separately.
    EXPECT_EQ(target.db()
                  ->scalar(QStringLiteral("SELECT typeof(SortOrder) FROM tblScene WHERE SceneUUID = ?"),
                           {scene->sceneUUID()})
                  .toString(),
              QStringLiteral("integer"));
    EXPECT_EQ(
        target.db()
            ->scalar(QStringLiteral("SELECT AttachmentData FROM tblAttachment WHERE AttachmentUUID = ?"),
                     {attachment->attachmentUUID()})
            .toByteArray(),
        file);
    EXPECT_EQ(target.db()
                  ->scalar(QStringLiteral("SELECT ThumbnailData FROM tblAttachment WHERE AttachmentUUID = ?"),
                           {attachment->attachmentUUID()})
                  .toByteArray(),
              thumbnail);

    // Delete and restore keep the row; the same batch twice changes nothing more.
    const Change remove{QStringLiteral("D"), {}, tableNumber("tblScene"), scene->sceneUUID(), {}, {}};
    // A delete only marks the row: it is still there to be read, with its flag at 1.
    ASSERT_TRUE(applyDownloadedChanges(*target.db(), {remove}, {}, 42).ok);
    EXPECT_EQ(target.db()
                  ->scalar(QStringLiteral("SELECT DeletedFlag FROM tblScene WHERE SceneUUID = ?"),
                           {scene->sceneUUID()})
                  .toInt(),
              1);
    const Change restore{QStringLiteral("R"), {}, tableNumber("tblScene"), scene->sceneUUID(), {}, {}};
    ASSERT_TRUE(applyDownloadedChanges(*target.db(), {restore}, {}, 43).ok);
    const QString once = everyRowOf(*target.db());
    // The scene's insert comes again for a record that already exists, under a number already
    // stored. The dump must not change, so the insert may neither add a second row nor alter the
    // present one.
    ASSERT_TRUE(applyDownloadedChanges(*target.db(), {changes.first(), restore}, {}, 43).ok);
    EXPECT_EQ(everyRowOf(*target.db()), once);
    EXPECT_EQ(target.db()
                  ->scalar(QStringLiteral("SELECT count(*) FROM tblScene WHERE SceneUUID = ?"),
                           {scene->sceneUUID()})
                  .toInt(),
              1);
    // Raw statements write no change log: what arrived is not sent back.
    EXPECT_EQ(target.db()
                  ->scalar(QStringLiteral("SELECT count(*) FROM tblDataChangeLog WHERE RecordUUID = ?"),
                           {scene->sceneUUID()})
                  .toInt(),
              0);
}

// Each bad change travels behind a good one, so a refusal is proved only if the good insert is
// undone or never written.
TEST_F(ChangeBatchApplyTest, AHostileBatchIsRefusedWholeAndNothingIsApplied)
{
    const auto scene = source.addScene(QStringLiteral("7"));
    const Change good = insertOf("tblScene", scene->sceneUUID());
    const int attachments = tableNumber("tblAttachment");
    struct Hostile {
        const char *what;
        Change change;
    };
    // Each entry is wrong in one respect. The insert payload reads as column 1 holding 0 and
    // column 999 holding x, so it is well formed and fails on the column alone. B-MISSING is
    // absent from the contents passed below, while B-THUMB is there, so that last case fails
    // because of its table and not for want of the bytes.
    const QList<Hostile> hostile = {
        {"an unknown table", {QStringLiteral("D"), {}, 9999, scene->sceneUUID(), {}, {}}},
        {"an unknown column",
         {QStringLiteral("U"),
          {},
          tableNumber("tblScene"),
          scene->sceneUUID(),
          QStringLiteral("999"),
          QStringLiteral("x")}},
        {"the key column",
         {QStringLiteral("U"),
          {},
          tableNumber("tblScene"),
          scene->sceneUUID(),
          QStringLiteral("0"),
          QStringLiteral("x")}},
        {"an insert of an unknown column",
         {QStringLiteral("I"),
          {},
          tableNumber("tblScene"),
          scene->sceneUUID(),
          {},
          QStringLiteral("1<v#!>0<c#!>999<v#!>x")}},
        {"an insert that is no payload",
         {QStringLiteral("I"),
          {},
          tableNumber("tblScene"),
          scene->sceneUUID(),
          {},
          QStringLiteral("SceneNumber) VALUES ('x'); --")}},
        {"a content that never arrived",
         {QStringLiteral("U"),
          {},
          attachments,
          scene->sceneUUID(),
          ChangeBatch::FileContentColumn,
          QStringLiteral("B-MISSING")}},
        {"a content for a table without one",
         {QStringLiteral("U"),
          {},
          tableNumber("tblScene"),
          scene->sceneUUID(),
          ChangeBatch::ThumbnailColumn,
          QStringLiteral("B-THUMB")}},
    };
    // An empty batch still stores its number. With 5 in place, a refused batch 6 that left its
    // number behind would be seen. The dump has to be taken after this call, or the number would
    // count as a difference.
    applyDownloadedChanges(*target.db(), {}, {}, 5);
    const QString before = everyRowOf(*target.db());
    for (const Hostile &h : hostile) {
        const ChangeBatchApplyResult result = applyDownloadedChanges(
            *target.db(), {good, h.change}, {{QStringLiteral("B-THUMB"), QByteArray("t")}}, 6);
        EXPECT_FALSE(result.ok) << h.what;
        EXPECT_FALSE(result.error.isEmpty()) << h.what;
        EXPECT_EQ(result.applied, 0) << h.what;
        // One target serves all the cases, so anything a refused batch left behind would also fail
        // the cases after it.
        EXPECT_EQ(everyRowOf(*target.db()), before) << h.what;
    }
    EXPECT_EQ(lastBatch(*target.db()), 5);
    EXPECT_EQ(target.db()->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

TEST_F(ChangeBatchApplyTest, ABatchTheFileCannotTakeIsSetAsideAndTheOthersAreApplied)
{
    const auto first = source.addScene(QStringLiteral("1"));
    const auto third = source.addScene(QStringLiteral("3"));
    // The update addresses the first scene, which the batch before has already inserted, so only
    // the column number is at fault.
    const Change bad{QStringLiteral("U"),     {},
                     tableNumber("tblScene"), first->sceneUUID(),
                     QStringLiteral("999"),   QStringLiteral("x")};
    // Three batches of a download; the middle one's second change names a column the file lacks.
    const QList<Change> changes = {
        insertOf("tblScene", first->sceneUUID()),
        insertOf("tblScene", third->sceneUUID()),
        bad,
        {QStringLiteral("D"), {}, tableNumber("tblScene"), third->sceneUUID(), {}, {}}};
    // Each entry holds a batch's number, how many changes it has and its sender. The counts cut
    // the flat list in order: 11 takes the first insert, 12 the third scene's insert and the bad
    // update, 13 the delete. They add up to the four changes.
    const QList<DownloadedBatch> batches = {{11, 1, QStringLiteral("Bob Hale")},
                                            {12, 2, QStringLiteral("Mallory Lory")},
                                            {13, 1, QStringLiteral("Bob Hale")}};
    QList<SetAsideBatch> setAside;
    const ChangeBatchApplyResult result =
        applyDownloadedBatches(*target.db(), changes, batches, {}, 13, &setAside);
    ASSERT_TRUE(result.ok) << qPrintable(result.error);
    // One insert from batch 11 and one delete from batch 13. The delete counts as applied although
    // its row is not there.
    EXPECT_EQ(result.applied, 2);
    ASSERT_EQ(setAside.size(), 1);
    EXPECT_EQ(setAside.first().number, 12);
    EXPECT_EQ(setAside.first().sender, QStringLiteral("Mallory Lory"));
    // The reason kept with the batch names the column number that was refused.
    EXPECT_TRUE(setAside.first().error.contains(QStringLiteral("999"))) << qPrintable(setAside.first().error);
    EXPECT_FALSE(
        rowOf(*target.db(), QStringLiteral("tblScene"), QStringLiteral("SceneUUID"), first->sceneUUID())
            .isEmpty());
    // The third scene's insert went aside with its batch; the later batch's delete found nothing to mark.
    EXPECT_TRUE(
        rowOf(*target.db(), QStringLiteral("tblScene"), QStringLiteral("SceneUUID"), third->sceneUUID())
            .isEmpty());
    // The stored number moves past the batch set aside.
    EXPECT_EQ(lastBatch(*target.db()), 13);
    // Without the list of batches the download is refused whole, as before.
    const ChangeBatchApplyResult whole = applyDownloadedBatches(*target.db(), changes, {}, {}, 14, &setAside);
    EXPECT_FALSE(whole.ok);
    EXPECT_EQ(lastBatch(*target.db()), 13);
}

} // namespace
