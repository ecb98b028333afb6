// Every connection the app opens to a file runs with synchronous FULL, so that a commit is on the disk when
// it returns: no connection is made but through Database, which sets it, and nothing else turns it down.
#include "DataTestSupport.h"

#include "platform/data/MasterData.h"
#include "support/SourcePaths.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

constexpr int Full = 2;

// Source files of the app (src/) whose text matches `pattern`, as paths under src/.
QStringList sourcesMatching(const QRegularExpression &pattern)
{
    QStringList found;
    const QString root = sourceTreePath(QStringLiteral("src"));
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && pattern.match(QString::fromUtf8(file.readAll())).hasMatch())
            found << QDir(root).relativeFilePath(file.fileName());
    }
    return found;
}

} // namespace

TEST(DurabilityGuard, ConnectionsAreMadeOnlyByDatabaseAndNothingElseTurnsSynchronousDown)
{
    EXPECT_EQ(sourcesMatching(QRegularExpression(QStringLiteral("sqlite3_open"))),
              QStringList{QStringLiteral("platform/data/Database.cpp")});
    EXPECT_EQ(sourcesMatching(QRegularExpression(QStringLiteral("synchronous\\s*=|sqlite3_exec"),
                                                 QRegularExpression::CaseInsensitiveOption)),
              QStringList{QStringLiteral("platform/data/Database.cpp")});
}

TEST(DurabilityGuard, EveryConnectionRunsWithSynchronousFull)
{
    TempDir temp;
    const QString path = temp.filePath(QStringLiteral("plain.sqlite"));
    for (const Database::OpenMode mode :
         {Database::OpenMode::ReadWriteCreate, Database::OpenMode::ReadWrite, Database::OpenMode::ReadOnly}) {
        SCOPED_TRACE(int(mode));
        Database db(path, mode);
        EXPECT_EQ(db.synchronous(), Full);
        db.close();
        db.reopen();
        EXPECT_EQ(db.synchronous(), Full) << "after reopening";
        if (mode != Database::OpenMode::ReadOnly) {
            {
                SynchronousOff bulk(db);
            }
            EXPECT_EQ(db.synchronous(), Full) << "after a bulk change";
        }
    }

    // A production as the document makes and opens it, and the master data.
    ProductionFile file;
    EXPECT_EQ(file.db->synchronous(), Full);
    file.reopen();
    EXPECT_EQ(file.db->synchronous(), Full);
    MasterData master(QStringLiteral("USER-1"), temp.filePath(QStringLiteral("master.sqlite")));
    EXPECT_EQ(master.database()->synchronous(), Full);
}
