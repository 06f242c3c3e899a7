#include "platform/singleinstance/NamedMutex.h"

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::Platform::NamedMutex;

TEST(NamedMutexTest, SecondCreateFindsTheMutexUntilTheFirstReleases)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    NamedMutex first(QStringLiteral("TARVELIN-ORVIX"), folder.path());
    NamedMutex second(QStringLiteral("TARVELIN-ORVIX"), folder.path());

    EXPECT_EQ(first.create(), NamedMutex::Outcome::Created);
    EXPECT_TRUE(first.isHeld());
    EXPECT_EQ(second.create(), NamedMutex::Outcome::AlreadyExisted);
    EXPECT_FALSE(second.isHeld());

    first.release();
    EXPECT_FALSE(first.isHeld());
    EXPECT_FALSE(QFile::exists(first.filePath()));
    EXPECT_EQ(second.create(), NamedMutex::Outcome::Created);
}

TEST(NamedMutexTest, LockOfAProcessThatHasGoneIsTakenOver)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    NamedMutex mutex(QStringLiteral("TARVELIN-ORVIX"), folder.path());
    // What a crashed holder leaves behind: its lock file with a pid that no longer runs.
    QFile stale(mutex.filePath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("2147483646\nOrvix\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();
    EXPECT_EQ(mutex.create(), NamedMutex::Outcome::Created);
}

TEST(NamedMutexTest, FolderThatCannotHoldTheLockFails)
{
    NamedMutex mutex(QStringLiteral("TARVELIN-ORVIX"), QStringLiteral("/nonexistent/folder"));
    EXPECT_EQ(mutex.create(), NamedMutex::Outcome::Failed);
    EXPECT_FALSE(mutex.isHeld());
}
