#include "platform/singleinstance/NamedMutex.h"

#include "testing/LocalAccounts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Tvl::Platform::NamedMutex;

// In a folder that holds its lock file, and in one that cannot, where the mutex is still held by
// its name in the kernel: a second holder finds it until the first lets it go.
TEST(NamedMutexTest, SecondCreateFindsTheMutexUntilTheFirstReleases)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const QString &path : { folder.path(), QStringLiteral("/nonexistent/folder") }) {
        SCOPED_TRACE(path.toStdString());
        NamedMutex first(QStringLiteral("TARVELIN-ORVIX"), path);
        NamedMutex second(QStringLiteral("TARVELIN-ORVIX"), path);

        EXPECT_EQ(first.create(), NamedMutex::Outcome::Created);
        EXPECT_TRUE(first.isHeld());
        EXPECT_EQ(second.create(), NamedMutex::Outcome::AlreadyExisted);
        EXPECT_FALSE(second.isHeld());

        first.release();
        EXPECT_FALSE(first.isHeld());
        EXPECT_FALSE(QFile::exists(first.filePath()));
        EXPECT_EQ(second.create(), NamedMutex::Outcome::Created);
    }
    // The mutex of another folder is another.
    NamedMutex held(QStringLiteral("TARVELIN-ORVIX"), folder.path());
    NamedMutex elsewhere(QStringLiteral("TARVELIN-ORVIX"), QStringLiteral("/nonexistent/other"));
    EXPECT_EQ(held.create(), NamedMutex::Outcome::Created);
    EXPECT_EQ(elsewhere.create(), NamedMutex::Outcome::Created);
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

// Without XDG_RUNTIME_DIR the runtime folder falls back to the temporary folder that every
// account writes: another account that made this one's runtime folder there first (a folder of
// its own, or a link to one), with a lock of a process that has gone, the folder this one falls
// back to in turn (then the mutex is in the home), and a lock of the mutex's name in the temporary folder itself, keeps nobody
// from starting, with links followed or not, and the mutex still keeps a second instance of the
// account out.
TEST(NamedMutexTest, WhatAnotherAccountMadeInTheTemporaryFolderKeepsNoInstanceFromStarting)
{
    const Tvl::Testing::LocalAccounts accounts;
    if (!accounts.missing().isEmpty())
        GTEST_SKIP() << accounts.skipNote().toStdString();
    if (!Tvl::Testing::ProtectedSymlinks(0).set())
        GTEST_SKIP() << "fs.protected_symlinks cannot be set here";
    const QByteArray deadLock = "2147483646\nOrvix\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    const QByteArray oldTmp = qgetenv("TMPDIR");
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray oldHome = qgetenv("HOME");
    qunsetenv("XDG_RUNTIME_DIR");
    for (const int protect : { 0, 1 }) {
        const Tvl::Testing::ProtectedSymlinks links(protect);
        ASSERT_TRUE(links.set());
        for (const bool linked : { false, true }) {
            SCOPED_TRACE(testing::Message() << "protected_symlinks " << protect
                                            << (linked ? ", both taken by links" : ", runtime folder taken"));
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const QString temp = Tvl::Testing::LocalAccounts::makeTemporaryFolderIn(dir.path());
            ASSERT_FALSE(temp.isEmpty());
            {
                const Tvl::Testing::ActingAs as(accounts[1].uid, accounts.group());
                ASSERT_TRUE(as.acting());
                const QString theirs = temp + "/theirs";
                ASSERT_TRUE(QDir().mkdir(theirs));
                ASSERT_EQ(::chmod(QFile::encodeName(theirs).constData(), 0755), 0);
                QStringList names { "runtime-" + accounts[0].name };
                if (linked)
                    names << "tarvelin-runtime-" + QString::number(accounts[0].uid);
                for (const QString &name : names) {
                    const QString planted = temp + "/" + name;
                    if (linked) {
                        ASSERT_TRUE(QFile::link(theirs, planted));
                    } else {
                        ASSERT_TRUE(QDir().mkdir(planted));
                        ASSERT_EQ(::chmod(QFile::encodeName(planted).constData(), 0755), 0);
                    }
                }
                for (const QString &folder : { theirs, temp + "/runtime-" + accounts[0].name, temp }) {
                    QFile lock(folder + "/TARVELIN-ORVIX.lock");
                    if (!QFileInfo::exists(lock.fileName())) {
                        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
                        lock.write(deadLock);
                    }
                }
            }
            const QString home = dir.filePath("home-a");
            ASSERT_TRUE(accounts.makeOwnFolder(0, home));
            qputenv("TMPDIR", QFile::encodeName(temp));
            qputenv("HOME", QFile::encodeName(home));
            const Tvl::Testing::ActingAs as(accounts[0].uid, accounts.group());
            ASSERT_TRUE(as.acting());
            NamedMutex first(QStringLiteral("TARVELIN-ORVIX"));
            EXPECT_EQ(first.create(), NamedMutex::Outcome::Created) << first.filePath().toStdString();
            // The temporary folder's own where it is free, else the home.
            EXPECT_TRUE(first.filePath().startsWith(
                linked ? home + "/" : temp + "/tarvelin-runtime-" + QString::number(accounts[0].uid) + "/"))
                << first.filePath().toStdString();
            NamedMutex second(QStringLiteral("TARVELIN-ORVIX"));
            EXPECT_EQ(second.create(), NamedMutex::Outcome::AlreadyExisted);
        }
    }
    qputenv("TMPDIR", oldTmp);
    if (oldTmp.isNull())
        qunsetenv("TMPDIR");
    if (!oldRuntime.isNull())
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
    qputenv("HOME", oldHome);
}

// Held by its name in the kernel alone (no folder for its lock file): a helper program the holder
// started keeps nothing of the mutex, so once the holder lets it go, or is killed, the next
// start takes it while the helper still runs.
TEST(NamedMutexTest, AHelperProgramTheHolderStartedKeepsNothingOfTheMutex)
{
    const QString folder = QStringLiteral("/nonexistent/helper-test");
    {
        NamedMutex held(QStringLiteral("TARVELIN-ORVIX"), folder);
        ASSERT_EQ(held.create(), NamedMutex::Outcome::Created);
        QProcess helper;
        helper.start(QStringLiteral("sleep"), { QStringLiteral("30") });
        ASSERT_TRUE(helper.waitForStarted(10000));
        held.release();
        NamedMutex next(QStringLiteral("TARVELIN-ORVIX"), folder);
        EXPECT_EQ(next.create(), NamedMutex::Outcome::Created);
        helper.kill();
        helper.waitForFinished(10000);
    }
    // A holder killed in the middle, with a helper of its own still running.
    int told[2] = { -1, -1 };
    ASSERT_EQ(::pipe(told), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        ::close(told[0]);
        NamedMutex held(QStringLiteral("TARVELIN-ORVIX"), folder);
        pid_t helper = -1;
        if (held.create() == NamedMutex::Outcome::Created) {
            helper = ::fork();
            if (helper == 0) {
                ::execlp("sleep", "sleep", "30", static_cast<char *>(nullptr));
                ::_exit(1);
            }
        }
        // The helper's id once it runs its program (or -1): the mutex is held from here on.
        if (helper > 0)
            for (int i = 0; i < 500 && QFileInfo(QStringLiteral("/proc/%1/exe").arg(helper)).symLinkTarget().endsWith(QLatin1String("/sleep")) == false; ++i)
                QThread::msleep(10);
        if (::write(told[1], &helper, sizeof helper) != sizeof helper)
            ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(holder, 0);
    ::close(told[1]);
    pid_t helper = -1;
    ASSERT_EQ(::read(told[0], &helper, sizeof helper), ssize_t(sizeof helper));
    ::close(told[0]);
    ASSERT_GT(helper, 0);
    NamedMutex next(QStringLiteral("TARVELIN-ORVIX"), folder);
    EXPECT_EQ(next.create(), NamedMutex::Outcome::AlreadyExisted);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(::kill(helper, 0), 0) << "the helper still runs";
    EXPECT_EQ(next.create(), NamedMutex::Outcome::Created);
    next.release();
    ::kill(helper, SIGKILL);
}

// Held by its name in the kernel alone: two accounts' instances never find each other's, and an
// account that took another's name (any account may take any name of that space) is not taken for
// that account's instance: without a folder for the lock file the start is told whose name it is.
TEST(NamedMutexTest, AnotherAccountsNameInTheKernelIsNeverThisAccountsInstance)
{
    const Tvl::Testing::LocalAccounts accounts;
    if (!accounts.missing().isEmpty())
        GTEST_SKIP() << accounts.skipNote().toStdString();
    const QString none = QStringLiteral("/nonexistent/accounts-test");
    std::optional<NamedMutex> first;
    {
        const Tvl::Testing::ActingAs as(accounts[0].uid, accounts.group());
        ASSERT_TRUE(as.acting());
        first.emplace(QStringLiteral("TARVELIN-ORVIX"), none);
        ASSERT_EQ(first->create(), NamedMutex::Outcome::Created);
    }
    {
        const Tvl::Testing::ActingAs as(accounts[1].uid, accounts.group());
        ASSERT_TRUE(as.acting());
        NamedMutex other(QStringLiteral("TARVELIN-ORVIX"), none);
        EXPECT_EQ(other.create(), NamedMutex::Outcome::Created);
    }
    first.reset();
    // The second account takes the first's name: made under the first's id, taken as the second.
    std::optional<NamedMutex> squatting;
    {
        const Tvl::Testing::ActingAs as(accounts[0].uid, accounts.group());
        ASSERT_TRUE(as.acting());
        squatting.emplace(QStringLiteral("TARVELIN-ORVIX"), none);
    }
    {
        const Tvl::Testing::ActingAs as(accounts[1].uid, accounts.group());
        ASSERT_TRUE(as.acting());
        ASSERT_EQ(squatting->create(), NamedMutex::Outcome::Created);
    }
    const Tvl::Testing::ActingAs as(accounts[0].uid, accounts.group());
    ASSERT_TRUE(as.acting());
    NamedMutex folderless(QStringLiteral("TARVELIN-ORVIX"), none);
    EXPECT_EQ(folderless.create(), NamedMutex::Outcome::Failed);
    EXPECT_NE(folderless.failure().indexOf(accounts[1].name), -1) << folderless.failure().toStdString();
    squatting.reset();
}
