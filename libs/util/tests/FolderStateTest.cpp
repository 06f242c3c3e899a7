#include "util/FolderState.h"
#include "util/FolderSpy.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

using Tvl::Util::FolderSpy;
using Tvl::Util::FolderState;

namespace {

void writeFile(const QString &path, const QByteArray &bytes = "data")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

template <class Predicate> bool waitFor(Predicate done, int milliseconds = 10000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

int countOf(const QSignalSpy &spy, FolderSpy::eChange change)
{
    int n = 0;
    for (const QList<QVariant> &arguments : spy)
        n += arguments.at(0).value<FolderSpy::eChange>() == change ? 1 : 0;
    return n;
}

} // namespace

TEST(FolderStateTest, NewUsableFilesAreListedOnce)
{
    QTemporaryDir folder;
    writeFile(folder.filePath("a.tvlraw"));
    QStringList known;
    FolderState state(folder.path(), { "*.tvlraw" }, &known);

    EXPECT_EQ(state.files(false, true), QStringList { "a.tvlraw" });
    EXPECT_EQ(known, QStringList { "a.tvlraw" });
    EXPECT_TRUE(state.files(false, true).isEmpty());

    writeFile(folder.filePath("B.tvlraw"));
    EXPECT_EQ(state.files(true, true), QStringList { folder.filePath("B.tvlraw") });
    // Known names compare without regard to case.
    EXPECT_FALSE(state.isNew("b.TVLRAW"));
    EXPECT_TRUE(state.isNew("c.tvlraw"));
}

TEST(FolderStateTest, HiddenAndLockedFilesAreLeftOut)
{
    QTemporaryDir folder;
    writeFile(folder.filePath(".hidden.txt"));
    writeFile(folder.filePath("busy.txt"));
    writeFile(folder.filePath("free.txt"));
    FolderState state(folder.path(), { "*.*" }, nullptr);
    EXPECT_FALSE(state.isUsable(".hidden.txt"));
    EXPECT_FALSE(state.isUsable("missing.txt"));

    // Another process holds the file locked until its input ends.
    QProcess holder;
    holder.start("flock", { folder.filePath("busy.txt"), "cat" });
    ASSERT_TRUE(holder.waitForStarted());
    EXPECT_TRUE(waitFor([&] { return !state.isUsable("busy.txt"); }));
    QStringList listed = state.files(false, false);
    EXPECT_EQ(listed, QStringList { "free.txt" });

    // Without the writable rule a busy file counts.
    state.writableOnly = false;
    EXPECT_TRUE(state.isUsable("busy.txt"));
    EXPECT_FALSE(state.isUsable(".hidden.txt"));

    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished());
    state.writableOnly = true;
    EXPECT_TRUE(state.isUsable("busy.txt"));
}

TEST(FolderStateTest, ReadOnlyFileIsLeftOut)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may write every file";
    QTemporaryDir folder;
    writeFile(folder.filePath("ro.txt"));
    QFile::setPermissions(folder.filePath("ro.txt"), QFile::ReadOwner);
    FolderState state(folder.path(), { "*.*" }, nullptr);
    EXPECT_FALSE(state.isUsable("ro.txt"));
    EXPECT_TRUE(state.files(false, false).isEmpty());
}

TEST(FolderStateTest, MissingFolderListsNothing)
{
    FolderState state("/nonexistent/folder/of/test", { "*.*" }, nullptr);
    EXPECT_TRUE(state.files(true, false).isEmpty());
    const FolderState defaults;
    EXPECT_EQ(defaults.nameFilters, QStringList { "*.*" });
    EXPECT_TRUE(defaults.writableOnly);
    EXPECT_EQ(defaults.knownNames, nullptr);
}

TEST(FolderSpyTest, CreatingAndModifyingFilesAreReported)
{
    QTemporaryDir folder;
    writeFile(folder.filePath("old.txt"));
    FolderSpy spy(folder.path(), nullptr);
    QSignalSpy changes(&spy, &FolderSpy::folderModified);

    // A file there from the start is watched at once.
    {
        QFile file(folder.filePath("old.txt"));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("more");
    }
    ASSERT_TRUE(waitFor([&] { return countOf(changes, FolderSpy::FileChanged) >= 1; }));
    EXPECT_EQ(countOf(changes, FolderSpy::FolderChanged), 0);

    writeFile(folder.filePath("new.txt"));
    ASSERT_TRUE(waitFor([&] { return countOf(changes, FolderSpy::FolderChanged) >= 1; }));

    // The refresh on the folder change watches the new file too.
    const int fileChanges = countOf(changes, FolderSpy::FileChanged);
    {
        QFile file(folder.filePath("new.txt"));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("more");
    }
    EXPECT_TRUE(waitFor([&] { return countOf(changes, FolderSpy::FileChanged) > fileChanges; }));
}

TEST(FolderSpyTest, MissingFolderNeverSignals)
{
    FolderSpy spy("/nonexistent/folder/of/test", nullptr);
    QSignalSpy changes(&spy, &FolderSpy::folderModified);
    QCoreApplication::processEvents();
    EXPECT_EQ(changes.count(), 0);
}
