// The change batch files, both forms: the writer and the reader against each other and against batches
// written out by hand here, and the files a reader must refuse whole.

#include "platform/data/sharing/ChangeBatch.h"
#include "platform/util/StringCipher.h"

#include <gtest/gtest.h>

namespace {

using ChangeBatch::Change;

// Sets batch texts put together by hand against what the writers produce, and reads both back into
// lists of changes to compare. Both forms open with a two-character separator in clear, which the
// readers take from the text and expect inside each marker: <e..> between fields and <r..> after a
// record. An upload enciphers the whole record; a download leaves type, table, uuid and column
// readable and enciphers only the value or payload. In both the record marker is enciphered by
// itself. The cipher key must be set throughout, so the fixture sets and clears it.
class ChangeBatchTest : public ::testing::Test {
protected:
    void SetUp() override { setCipherKey("change batch test key"); }
    void TearDown() override { setCipherKey({}); }
};

const QString Uuid = QStringLiteral("6F1C1E2A-5B7D-4C1E-9A3B-2D4E5F6A7B8C");
const QString Time = QStringLiteral("12/27/2026 21:04:05");

// Every change type, with what its upload record reads before enciphering (separator "#!").
struct UploadCase {
    const char *what;
    Change change;
    QString plain;
};

// A record's fields run type, time, table, uuid, then the column for an update, then the value. A
// delete or restore has no column field, so the group G-7 follows the uuid directly. When the last
// field is empty one more separator closes it, as in the update to empty and the restore.
QList<UploadCase> uploadCases()
{
    // Reads as column 1 holding 0, column 2 holding 12A and column 3 empty.
    const QString payload = QStringLiteral("1<v#!>0<c#!>2<v#!>12A<c#!>3<v#!>");
    return {
        {"insert",
         {QStringLiteral("I"), Time, 4, Uuid, {}, payload},
         QStringLiteral("I<e#!>%1<e#!>4<e#!>%2<e#!>%3").arg(Time, Uuid, payload)},
        {"update",
         {QStringLiteral("U"), Time, 4, Uuid, QStringLiteral("3"), QStringLiteral("EXT. DOCK")},
         QStringLiteral("U<e#!>%1<e#!>4<e#!>%2<e#!>3<e#!>EXT. DOCK").arg(Time, Uuid)},
        {"update to empty",
         {QStringLiteral("U"), Time, 4, Uuid, QStringLiteral("3"), QString()},
         QStringLiteral("U<e#!>%1<e#!>4<e#!>%2<e#!>3<e#!><e#!>").arg(Time, Uuid)},
        {"file content",
         {QStringLiteral("U"), Time, 30, Uuid, QStringLiteral("-999"), QStringLiteral("B1")},
         QStringLiteral("U<e#!>%1<e#!>30<e#!>%2<e#!>-999<e#!>B1").arg(Time, Uuid)},
        {"thumbnail",
         {QStringLiteral("U"), Time, 30, Uuid, QStringLiteral("-998"), QStringLiteral("B2")},
         QStringLiteral("U<e#!>%1<e#!>30<e#!>%2<e#!>-998<e#!>B2").arg(Time, Uuid)},
        {"delete group",
         {QStringLiteral("D"), Time, 4, Uuid, {}, QStringLiteral("G-7")},
         QStringLiteral("D<e#!>%1<e#!>4<e#!>%2<e#!>G-7").arg(Time, Uuid)},
        {"restore",
         {QStringLiteral("R"), Time, 4, Uuid, {}, {}},
         QStringLiteral("R<e#!>%1<e#!>4<e#!>%2<e#!><e#!>").arg(Time, Uuid)},
    };
}

TEST_F(ChangeBatchTest, UploadRecordsReadAsWrittenByHand)
{
    const QString sep = QStringLiteral("#!");
    QList<Change> changes;
    QString byHand = sep;
    for (const UploadCase &c : uploadCases()) {
        // Checks the plain text before enciphering, so a wrong field shows as readable text and
        // not as a failed decipher.
        EXPECT_EQ(ChangeBatch::uploadRecordText(c.change, sep), c.plain) << c.what;
        changes << c.change;
        // Record and marker are enciphered in two calls and then joined; enciphering them as one
        // text would give another file.
        byHand += stringWithEncryption(c.plain) + stringWithEncryption(QStringLiteral("<r#!>"));
    }
    // The reader takes the hand-made file and the writer's alike.
    const auto read = ChangeBatch::readUploadBatch(byHand);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, changes);
    const auto written = ChangeBatch::readUploadBatch(ChangeBatch::uploadBatch(changes, sep));
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, changes);
}

TEST_F(ChangeBatchTest, AnUpdateOfTheOtherKindTravelsAsAnUpdate)
{
    const Change b{QStringLiteral("B"), Time, 4, Uuid, QStringLiteral("5"), QStringLiteral("x")};
    // The reader is not told the separator; it finds "~~" at the head of the text.
    const auto read = ChangeBatch::readUploadBatch(ChangeBatch::uploadBatch({b}, QStringLiteral("~~")));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->value(0).type, QStringLiteral("U"));
    EXPECT_EQ(read->value(0).value, QStringLiteral("x"));
}

TEST_F(ChangeBatchTest, DownloadRecordsReadAsWrittenByHand)
{
    // The payload keeps its own separator, @@, inside a file that uses $%. The reader has to hand
    // it on untouched, since it is split later by readInsertPayload.
    const QString payload = QStringLiteral("1<v@@>0<c@@>2<v@@>12A");
    // The percent sign is deliberate company for the arg calls below: followed by > it is no place
    // marker, so it stays as written.
    const QString sep = QStringLiteral("$%");
    const QString record = stringWithEncryption(QStringLiteral("<r$%>"));
    // Deletes and restores end at the uuid here, with no empty field after it, unlike in an
    // upload.
    const QString byHand =
        sep + QStringLiteral("I<e$%>4<e$%>%1<e$%>%2").arg(Uuid, stringWithEncryption(payload)) + record +
        QStringLiteral("U<e$%>4<e$%>%1<e$%>3<e$%>%2")
            .arg(Uuid, stringWithEncryption(QStringLiteral("INT. HOLD | night"))) +
        record +
        QStringLiteral("U<e$%>30<e$%>%1<e$%>-999<e$%>%2")
            .arg(Uuid, stringWithEncryption(QStringLiteral("B1"))) +
        record + QStringLiteral("D<e$%>4<e$%>%1").arg(Uuid) + record +
        QStringLiteral("R<e$%>4<e$%>%1").arg(Uuid) + record;
    // The times are empty because a download record has no field for them.
    const QList<Change> expected{
        {QStringLiteral("I"), {}, 4, Uuid, {}, payload},
        {QStringLiteral("U"), {}, 4, Uuid, QStringLiteral("3"), QStringLiteral("INT. HOLD | night")},
        {QStringLiteral("U"), {}, 30, Uuid, QStringLiteral("-999"), QStringLiteral("B1")},
        {QStringLiteral("D"), {}, 4, Uuid, {}, {}},
        {QStringLiteral("R"), {}, 4, Uuid, {}, {}}};
    const auto read = ChangeBatch::readDownloadBatch(byHand);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, expected);
    // Written again with a different separator, the same changes must come back: the separator is
    // no part of the data.
    const auto again =
        ChangeBatch::readDownloadBatch(ChangeBatch::downloadBatch(expected, QStringLiteral("^=")));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, expected);
    // A separator with nothing after it is a valid batch of no changes, whereas a wholly empty
    // text is refused in the next test.
    const auto empty = ChangeBatch::readDownloadBatch(sep);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());
}

TEST_F(ChangeBatchTest, BrokenFilesAreRefusedWhole)
{
    const QList<Change> changes{{QStringLiteral("U"), {}, 4, Uuid, QStringLiteral("3"), QStringLiteral("x")},
                                {QStringLiteral("D"), {}, 4, Uuid, {}, {}}};
    // A sound file to damage, so the cut and altered cases differ from a readable one only in the
    // damage.
    const QString good = ChangeBatch::downloadBatch(changes, QStringLiteral("#!"));
    const QString record = stringWithEncryption(QStringLiteral("<r#!>"));
    struct Broken {
        const char *what;
        QString text;
    };
    // Cutting three characters spoils the last enciphered record marker, and the added piece has
    // no marker at all. The file that opens with #! but writes <e~~> never splits into fields.
    // "4;" and "3 OR 1" begin with a digit, so the whole field has to be a number, not just its
    // start.
    const QList<Broken> broken = {
        {"empty", QString()},
        {"one character", QStringLiteral("#")},
        {"not a separator", QStringLiteral("ab") + good.mid(2)},
        {"cut short", good.left(good.size() - 3)},
        {"cut inside a record", good + QStringLiteral("U<e#!>4")},
        {"another separator", QStringLiteral("#!") + QStringLiteral("D<e~~>4<e~~>%1").arg(Uuid) + record},
        {"an unknown change", QStringLiteral("#!X<e#!>4<e#!>%1").arg(Uuid) + record},
        {"a table that is no number", QStringLiteral("#!D<e#!>4;<e#!>%1").arg(Uuid) + record},
        {"no record", QStringLiteral("#!D<e#!>4<e#!>") + record},
        {"an update without its value", QStringLiteral("#!U<e#!>4<e#!>%1<e#!>3").arg(Uuid) + record},
        {"a value not enciphered", QStringLiteral("#!U<e#!>4<e#!>%1<e#!>3<e#!>x").arg(Uuid) + record},
        {"a column that is no number", QStringLiteral("#!U<e#!>4<e#!>%1<e#!>3 OR 1<e#!>%2")
                                               .arg(Uuid, stringWithEncryption(QStringLiteral("x"))) +
                                           record},
    };
    for (const Broken &b : broken) {
        QString error;
        EXPECT_FALSE(ChangeBatch::readDownloadBatch(b.text, &error).has_value()) << b.what;
        // A refusal must also give its reason through the optional second argument.
        EXPECT_FALSE(error.isEmpty()) << b.what;
    }
    // An upload record that was tampered with does not decipher.
    QString upload =
        ChangeBatch::uploadBatch({{QStringLiteral("R"), Time, 4, Uuid, {}, {}}}, QStringLiteral("#!"));
    // Position 10 lies past the two separator characters, in enciphered text. An A becomes B and
    // anything else becomes A, so the character is sure to change.
    upload[10] = upload.at(10) == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_FALSE(ChangeBatch::readUploadBatch(upload).has_value());
}

TEST_F(ChangeBatchTest, TheSeparatorIsInNoneOfTheTexts)
{
    // The separator is random, so one pass could succeed by luck; fifty make a clash far likelier
    // to show.
    for (int i = 0; i < 50; ++i) {
        const QString sep = ChangeBatch::randomSeparator();
        ASSERT_EQ(sep.size(), 2);
        // The text already uses the drawn separator in a field marker and a column marker, so the
        // chooser has to settle on another.
        const QString taken = QStringLiteral("a<e%1>b<c%1>").arg(sep);
        const QString chosen = ChangeBatch::chooseSeparator({taken});
        EXPECT_FALSE(taken.contains(QStringLiteral("<e%1>").arg(chosen)));
        EXPECT_FALSE(taken.contains(QStringLiteral("<c%1>").arg(chosen)));
    }
    // A value holding what would otherwise be a field separator still reads back whole.
    const Change tricky{QStringLiteral("U"),           Time, 4, Uuid, QStringLiteral("3"),
                        QStringLiteral("a<e#!>b<r#!>")};
    // With "#!" the value would be cut at its <e#!> and <r#!>. Choosing from the change's own
    // texts gives a separator whose markers do not occur in them.
    const QString sep = ChangeBatch::chooseSeparator(ChangeBatch::textsOf(tricky));
    const auto read = ChangeBatch::readUploadBatch(ChangeBatch::uploadBatch({tricky}, sep));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->value(0).value, tricky.value);
}

// A payload is a list of column number and value pairs: <v..> stands between number and value,
// <c..> between pairs. Among the refused numbers, 2147483648 is one more than a 32-bit int can
// hold.
TEST_F(ChangeBatchTest, InsertPayloadItems)
{
    const auto items = ChangeBatch::readInsertPayload(QStringLiteral("1<v&&>0<c&&>2<v&&>12A<c&&>3<v&&>"));
    ASSERT_TRUE(items.has_value());
    // The order is kept, and the last column stays in the list with an empty value instead of
    // being dropped.
    EXPECT_EQ(*items, (QList<QPair<int, QString>>{
                          {1, QStringLiteral("0")}, {2, QStringLiteral("12A")}, {3, QString()}}));
    EXPECT_FALSE(ChangeBatch::readInsertPayload(QStringLiteral("x<v&&>0")).has_value());
    // Zero is refused although it is a number: column numbers in a payload start at 1.
    EXPECT_FALSE(ChangeBatch::readInsertPayload(QStringLiteral("0<v&&>0")).has_value());
    // A column number written otherwise than plainly refuses the payload, wherever it stands.
    for (const char *column : {"+2", "02", " 2", "2 ", "-1", "", "2147483648", "1A"})
        EXPECT_FALSE(
            ChangeBatch::readInsertPayload(QStringLiteral("1<v&&>a<c&&>%1<v&&>b").arg(QLatin1String(column)))
                .has_value())
            << column;
    // "<v&b" lacks the second & and the closing bracket, so it is part of the value and not a
    // marker.
    const auto values = ChangeBatch::readInsertPayload(QStringLiteral("12<v&&>a<v&b<c&&>7<v&&>"));
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(*values, (QList<QPair<int, QString>>{{12, QStringLiteral("a<v&b")}, {7, QString()}}));
}

} // namespace
