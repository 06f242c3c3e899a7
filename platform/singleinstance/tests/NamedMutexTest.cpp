#include "platform/singleinstance/NamedMutex.h"

#include "testing/LocalAccounts.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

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

// Without XDG_RUNTIME_DIR the runtime folder falls back to the temporary folder that every
// account writes: another account that made this one's runtime folder there first, with a lock
// of a process that has gone, and a lock of the mutex's name in the temporary folder itself,
// keeps nobody from starting, and the mutex still keeps a second instance of the account out.
TEST(NamedMutexTest, WhatAnotherAccountMadeInTheTemporaryFolderKeepsNoInstanceFromStarting)
{
    const Tvl::Testing::LocalAccounts accounts;
    if (!accounts.missing().isEmpty())
        GTEST_SKIP() << accounts.skipNote().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString temp = Tvl::Testing::LocalAccounts::makeTemporaryFolderIn(dir.path());
    ASSERT_FALSE(temp.isEmpty());
    const QByteArray deadLock = "2147483646\nOrvix\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    {
        const Tvl::Testing::ActingAs as(accounts[1].uid, accounts.group());
        ASSERT_TRUE(as.acting());
        const QString runtime = temp + "/runtime-" + accounts[0].name;
        ASSERT_TRUE(QDir().mkdir(runtime));
        ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0755), 0);
        for (const QString &folder : { runtime, temp }) {
            QFile lock(folder + "/TARVELIN-ORVIX.lock");
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            lock.write(deadLock);
        }
    }
    const QByteArray oldTmp = qgetenv("TMPDIR");
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(temp));
    qunsetenv("XDG_RUNTIME_DIR");
    {
        const Tvl::Testing::ActingAs as(accounts[0].uid, accounts.group());
        ASSERT_TRUE(as.acting());
        NamedMutex first(QStringLiteral("TARVELIN-ORVIX"));
        EXPECT_EQ(first.create(), NamedMutex::Outcome::Created) << first.filePath().toStdString();
        NamedMutex second(QStringLiteral("TARVELIN-ORVIX"));
        EXPECT_EQ(second.create(), NamedMutex::Outcome::AlreadyExisted);
    }
    qputenv("TMPDIR", oldTmp);
    if (oldTmp.isNull())
        qunsetenv("TMPDIR");
    if (!oldRuntime.isNull())
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
}
