// The folder of the user's own under the temporary folder, where the reports that are only opened are
// written.

#include "platform/util/UsersTemporaryFolder.h"

#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                             QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                             QFileDevice::WriteOther | QFileDevice::ExeOther;

} // namespace

TEST(UsersTemporaryFolder, IsMadeUnderTheTemporaryFolderForTheUserAlone)
{
    const QString folder = usersTemporaryFolder();
    const QFileInfo info(folder);
    EXPECT_TRUE(info.isDir());
    EXPECT_FALSE(info.isSymLink());
    EXPECT_EQ(QDir(info.absolutePath()).canonicalPath(), QDir(QDir::tempPath()).canonicalPath());
    EXPECT_FALSE(info.permissions() & kOthers) << Qt::hex << int(info.permissions());
    // A second call finds the same folder, and puts its rights back if they were widened.
    QFile::setPermissions(folder, info.permissions() | QFileDevice::ReadOther | QFileDevice::WriteOther);
    EXPECT_EQ(usersTemporaryFolder(), folder);
    EXPECT_FALSE(QFileInfo(folder).permissions() & kOthers);
}

TEST(UsersTemporaryFolder, ALinkOrAFileInItsPlaceIsRefusedAndNothingIsWrittenThroughIt)
{
    const QString folder = usersTemporaryFolder();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    TempDir elsewhere;
    // A link planted in the folder's place, pointing where the reports must not go.
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder));
    EXPECT_THROW(usersTemporaryFolder(), std::runtime_error);
    EXPECT_TRUE(QDir(elsewhere.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    ASSERT_TRUE(QFile::remove(folder));
    // A plain file of the folder's name.
    ASSERT_TRUE(writeFileBytes(folder, "not a folder"));
    EXPECT_THROW(usersTemporaryFolder(), std::runtime_error);
    ASSERT_TRUE(QFile::remove(folder));
    EXPECT_TRUE(QFileInfo(usersTemporaryFolder()).isDir());
}
