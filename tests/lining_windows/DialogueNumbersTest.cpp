// Dialogue numbers are text ("12A", "012" and "1E2" as typed): what a file keeps, and the copy of an older
// file's whole numbers into the text when the file is first opened.

#include "support/ProductionBuilder.h"

#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPart.h"

#include <gtest/gtest.h>

namespace {
QString storedNumber(ProductionBuilder &b, const QString &uuid)
{
    auto part = getRecordForUUID<ScriptPart>(b.db(), uuid);
    return part ? part->dialogueNumber() : QStringLiteral("<missing>");
}
} // namespace

TEST(DialogueNumbers, TextKeepsWhatANumberColumnWouldChange)
{
    ProductionBuilder b;
    auto scene = b.addScene(QStringLiteral("1"));
    const char *const numbers[] = {"12A", "012", "1E2", "3 bis", ""};
    QStringList uuids;
    for (const char *number : numbers) {
        auto part = b.addScriptPart(scene, 3, QStringLiteral("Line."));
        part->setDialogueNumber(QString::fromLatin1(number));
        part->save();
        uuids << part->scriptPartUUID();
    }
    b.reopen();
    for (qsizetype i = 0; i < uuids.size(); ++i)
        EXPECT_EQ(storedNumber(b, uuids.at(i)), QString::fromLatin1(numbers[i]));
}

TEST(DialogueNumbers, AnOlderFileCopiesItsNumbersOnceOnOpen)
{
    ProductionBuilder b;
    auto scene = b.addScene(QStringLiteral("1"));
    struct Case {
        qint64 old;
        const char *text;
    } cases[] = {{12, "12"}, {0, ""}, {7, "7"}, {1000000, "1000000"}};
    QStringList uuids;
    for ([[maybe_unused]] const Case &c : cases)
        uuids << b.addScriptPart(scene, 3, QStringLiteral("Line."))->scriptPartUUID();
    // The file as an older version wrote it: whole numbers only, no text column.
    b.db()->exec(QStringLiteral("ALTER TABLE tblScriptPart DROP COLUMN DialogueNumberText"));
    for (qsizetype i = 0; i < uuids.size(); ++i)
        b.db()->execute(
            QStringLiteral("UPDATE tblScriptPart SET DialogueNumber = ? WHERE ScriptPartUUID = ?"),
            {cases[i].old, uuids.at(i)});
    b.reopen();
    for (qsizetype i = 0; i < uuids.size(); ++i) {
        EXPECT_EQ(storedNumber(b, uuids.at(i)), QString::fromLatin1(cases[i].text)) << cases[i].old;
        // the old column stays as it was
        EXPECT_EQ(
            b.db()
                ->scalar(QStringLiteral("SELECT DialogueNumber FROM tblScriptPart WHERE ScriptPartUUID = ?"),
                         {uuids.at(i)})
                .toLongLong(),
            cases[i].old);
    }
    // Once copied, a number renamed later is not copied over again on the next open, nor the old column
    // written.
    auto part = getRecordForUUID<ScriptPart>(b.db(), uuids.front());
    part->setDialogueNumber(QStringLiteral("12A"));
    part->save();
    part.reset();
    b.reopen();
    EXPECT_EQ(storedNumber(b, uuids.front()), QStringLiteral("12A"));
    EXPECT_EQ(
        b.db()
            ->scalar(QStringLiteral("SELECT DialogueNumber FROM tblScriptPart WHERE ScriptPartUUID = ?"),
                     {uuids.front()})
            .toLongLong(),
        12);
}

TEST(DialogueNumbers, NumberingAndErasingWriteTheText)
{
    ProductionBuilder b;
    auto scene = b.addScene(QStringLiteral("1"));
    const QString heading = b.addScriptPart(scene, 1, QStringLiteral("INT. HALL"))->scriptPartUUID();
    const QString first = b.addScriptPart(scene, 3, QStringLiteral("One."))->scriptPartUUID();
    const QString second = b.addScriptPart(scene, 5, QStringLiteral("Two."))->scriptPartUUID();
    b.production()->numberAllDialogue();
    EXPECT_EQ(storedNumber(b, heading), QString());
    EXPECT_EQ(storedNumber(b, first), QStringLiteral("1"));
    EXPECT_EQ(storedNumber(b, second), QStringLiteral("2"));
    b.production()->eraseAllNumberedDialogue();
    EXPECT_EQ(storedNumber(b, first), QString());
    EXPECT_EQ(storedNumber(b, second), QString());
}
