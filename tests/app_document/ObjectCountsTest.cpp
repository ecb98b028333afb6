// The Object Counts command: one line per record kind with what the production file holds.

#include "app/AppController.h"
#include "platform/data/Production.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/Slate.h"
#include "platform/data/records/Take.h"
#include "platform/util/UsersTemporaryFolder.h"
#include "support/DocumentFixture.h"
#include "support/InstalledAppController.h"
#include "support/MenuItems.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

// Known numbers of records are inserted, the menu command is run, and the text file it writes is
// read back into a table of label and count. Two rounds of one shot, one slate, three takes and
// three clips give 2, 2, 6 and 6.
TEST_F(DocumentTest, ObjectCountsPrintWhatTheFileHoldsOfEveryKind)
{
    InstalledAppController controller(&app);
    Document *document = newProduction(dir.filePath(QStringLiteral("Counts.korvaneqx")));
    ASSERT_NE(document, nullptr);
    const std::shared_ptr<Production> production = document->currentProduction();
    const auto db = production->database();
    for (int i = 0; i < 2; ++i) {
        auto shot = std::make_shared<Shot>();
        shot->insertIntoDatabase(db, true);
        auto slate = std::make_shared<Slate>();
        slate->setShotUUID(shot->shotUUID());
        slate->insertIntoDatabase(db, true);
        for (int t = 1; t <= 3; ++t) {
            auto take = std::make_shared<Take>();
            take->setShotUUID(shot->shotUUID());
            take->setTakeNumber(t);
            take->insertIntoDatabase(db, true);
            auto clip = std::make_shared<Clip>();
            clip->insertIntoDatabase(db, true);
        }
    }
    auto note = std::make_shared<Note>();
    note->insertIntoDatabase(db, true);
    // Two notes are inserted and one is deleted again, so the expected count of 1 shows that
    // deleted records are left out.
    auto deleted = std::make_shared<Note>();
    deleted->insertIntoDatabase(db, true);
    deleted->deleteFromDatabaseWithGroupUUID(QString());

    runner().reset();
    QAction *item = menuItem(controller.mainMenu(), QStringLiteral("Object Counts"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    // The path is asked for after the command has run, since the command is what writes the file.
    QFile file(document->lastObjectCountsPath());
    // Written where no other user of the machine can plant a link under its name.
    EXPECT_EQ(QFileInfo(file.fileName()).absolutePath(), QDir(usersTemporaryFolder()).absolutePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    file.close();
    // The file is removed before the checks on its content, because a failing ASSERT leaves the
    // test at once and would otherwise leave the file in the temporary folder.
    QFile::remove(file.fileName());
    // SkipEmptyParts drops the empty piece after a final line break, so this is the number of
    // record kinds. It has to change when the command lists another kind.
    ASSERT_EQ(lines.size(), 54);

    QHash<QString, qint64> counts;
    for (const QString &line : lines) {
        const QStringList fields = line.split(' ');
        // A line is a label and a number with one space between, so a label containing a space
        // would fail here.
        ASSERT_EQ(fields.size(), 2) << line.toStdString();
        counts.insert(fields.at(0), fields.at(1).toLongLong());
    }
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("CameraTypes ")));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Notes ")));
    const struct {
        const char *label;
        qint64 count;
    } expected[] = {{"Shots", 2}, {"Slates", 2}, {"Takes", 6}, {"Clips", 6}, {"Notes", 1}, {"Cameras", 0}};
    // The default of -1 makes a missing label fail even where the expected count is 0, as for
    // Cameras.
    for (const auto &e : expected)
        EXPECT_EQ(counts.value(QString::fromLatin1(e.label), -1), e.count) << e.label;
    // The new production's own records: its owner, the owner's department and title, the first unit.
    const struct {
        const char *label;
        const char *table;
    } kinds[] = {{"Participants", "Participant"},
                 {"Departments", "Department"},
                 {"DepartmentParticipantTitles", "DepartmentParticipantTitle"},
                 {"Units", "Unit"},
                 {"UnitParticipants", "UnitParticipant"},
                 {"Episodes", "Episode"},
                 {"Stripboards", "StripBoard"},
                 {"TakeTypes", "TakeType"}};
    for (const auto &k : kinds) {
        // These counts depend on what a new production creates, so they are taken from the tables
        // and not written down here. The table name is put into the text because SQL cannot bind a
        // name as a parameter.
        const qint64 stored = db->scalar(QStringLiteral("SELECT count(*) FROM tbl%1 WHERE DeletedFlag = 0")
                                             .arg(QLatin1String(k.table)))
                                  .toLongLong();
        EXPECT_EQ(counts.value(QString::fromLatin1(k.label), -1), stored) << k.label;
    }
    // The comparison above would also pass with 0 on both sides, so at least one participant and
    // one department are required.
    EXPECT_GE(counts.value(QStringLiteral("Participants")), 1);
    EXPECT_GE(counts.value(QStringLiteral("Departments")), 1);
}
