#include "util/FileWindow.h"
#include "util/MappedFile.h"
#include "util/MappingGuard.h"

#include "WriteTestFile.h"
#include "testing/LogLines.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <unistd.h>

using Tvl::Util::FileWindow;
using Tvl::Util::MappedFile;
using Tvl::Util::MappingGuard;

namespace {

const qint64 page = ::sysconf(_SC_PAGESIZE);

// Bytes that differ from one place to the next.
QByteArray counting(qint64 size)
{
    QByteArray bytes(int(size), '\0');
    for (qint64 i = 0; i < size; ++i)
        bytes[int(i)] = char(1 + (i * 7 + i / 251) % 255);
    return bytes;
}

// Another program cuts the file shorter while it is mapped.
void cut(const QString &path, qint64 size)
{
    ASSERT_TRUE(QFile::resize(path, size));
}

} // namespace

TEST(MappingGuardTest, AMappedFileCutShorterReadsZerosFromTheCutOnAndIsNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Cut on a page boundary and inside a page: from the first page that is gone whole the
    // pages are lost; the rest of a page cut inside reads as zeros, as any file's end does.
    struct Case
    {
        qint64 cutAt;
        qint64 lostAt;
    };
    for (const Case c : { Case { 2 * page, 2 * page }, Case { page + 100, 2 * page } }) {
        SCOPED_TRACE(c.cutAt);
        const QByteArray bytes = counting(6 * page);
        const QString path = writeFile(dir, "cut.xyz", bytes);
        Tvl::Testing::LogLines log;
        MappedFile file;
        file.setThreshold(0);
        ASSERT_TRUE(file.open(path));
        ASSERT_TRUE(file.isMapped());
        EXPECT_EQ(file.lostAt(), -1);
        cut(path, c.cutAt);

        // Every byte read, as a reader walks the file; without the guard, a bus error.
        QByteArray read(reinterpret_cast<const char *>(file.begin()), int(file.size()));
        EXPECT_EQ(file.lostAt(), c.lostAt);
        EXPECT_EQ(read.left(int(c.cutAt)), bytes.left(int(c.cutAt)));
        EXPECT_EQ(read.mid(int(c.cutAt)), QByteArray(int(6 * page - c.cutAt), '\0'));
        const QString named = QStringLiteral("%1 changed while in use (cut shorter, or its disk "
                                             "went away): its bytes from %2 on could not be had")
                                  .arg(path)
                                  .arg(c.lostAt);
        EXPECT_EQ(log.lines().count(named), 1) << log.lines().join('\n').toStdString();
        file.close();
        EXPECT_EQ(log.lines().count(named), 1) << "named once";
    }
}

TEST(MappingGuardTest, AMappedWindowEndsWhereTheFileLostItsPages)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray bytes = counting(8 * page);
    const QString path = writeFile(dir, "cut.fau", bytes);
    FileWindow window;
    ASSERT_TRUE(window.open(path, false));
    window.advance(page);
    ASSERT_TRUE(window.intact(page));
    cut(path, 3 * page);

    // A record read across the cut: its bytes after the cut are zeros, and it is not whole.
    const QByteArray record(reinterpret_cast<const char *>(window.data()), int(4 * page));
    EXPECT_EQ(record.left(int(2 * page)), bytes.mid(int(page), int(2 * page)));
    EXPECT_FALSE(window.intact(4 * page));
    EXPECT_TRUE(window.intact(2 * page));
    EXPECT_EQ(window.size(), 3 * page);
    EXPECT_EQ(window.available(), 2 * page);
    window.advance(2 * page);
    EXPECT_TRUE(window.atEnd());
}

// Cut on a page boundary, inside a page and inside the last page: the rest of a page cut inside
// reads as zeros without a fault, yet the window ends at the cut and names it.
TEST(MappingGuardTest, AMappedWindowEndsWhereTheFileNowEnds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const qint64 size = 8 * page - 50;
    for (const qint64 cutAt : { 2 * page, page + 100, 7 * page + 100 }) {
        SCOPED_TRACE(cutAt);
        const QString path = writeFile(dir, "cut.fau", counting(size));
        FileWindow window;
        ASSERT_TRUE(window.open(path, false));
        window.advance(page);
        ASSERT_TRUE(window.intact(24));
        EXPECT_EQ(window.cutAt(), -1);
        cut(path, cutAt);

        const QByteArray held(reinterpret_cast<const char *>(window.data()), int(size - page));
        EXPECT_EQ(held.mid(int(cutAt - page)), QByteArray(int(size - cutAt), '\0'));
        EXPECT_FALSE(window.intact(cutAt - page + 1));
        EXPECT_TRUE(window.intact(cutAt - page));
        EXPECT_EQ(window.endNow(), cutAt);
        EXPECT_EQ(window.cutAt(), cutAt);
        EXPECT_EQ(window.size(), cutAt);
        window.advance(size);
        EXPECT_TRUE(window.atEnd());
        EXPECT_EQ(window.position(), cutAt);
    }
}

TEST(MappingGuardTest, AStreamedWindowTellsWhereTheFileEndedShort)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const qint64 size = 3 * FileWindow::pieceSize;
    const QString path = writeFile(dir, "cut.fau", counting(size));
    FileWindow window;
    ASSERT_TRUE(window.open(path, true));
    cut(path, FileWindow::pieceSize + 100);
    window.advance(FileWindow::pieceSize);
    ASSERT_TRUE(window.fill(FileWindow::pieceSize));
    EXPECT_EQ(window.available(), 100);
    EXPECT_EQ(window.cutAt(), FileWindow::pieceSize + 100);
    EXPECT_FALSE(window.intact(101));
}

namespace {

// With the handler given installed first, a mapping guarded, then a bus error outside it.
[[noreturn]] void busErrorBesideAGuardedMapping(const QString &path, const struct sigaction &first)
{
    ::sigaction(SIGBUS, &first, nullptr);
    MappedFile file;
    file.setThreshold(0);
    if (!file.open(path))
        std::_Exit(1);
    ::raise(SIGBUS);
    std::_Exit(0);
}

} // namespace

TEST(MappingGuardTest, ABusErrorElsewhereStillReachesTheHandlerBefore)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = writeFile(dir, "kept.bin", counting(2 * page));
    // A crash reporter goes on getting every bus error outside the guarded ranges, and without
    // one such an error still ends the process.
    struct sigaction reporter { };
    reporter.sa_sigaction = [](int, siginfo_t *, void *) { std::_Exit(3); };
    sigemptyset(&reporter.sa_mask);
    reporter.sa_flags = SA_SIGINFO;
    EXPECT_EXIT(busErrorBesideAGuardedMapping(path, reporter), ::testing::ExitedWithCode(3), "");
    struct sigaction none { };
    none.sa_handler = SIG_DFL;
    sigemptyset(&none.sa_mask);
    EXPECT_EXIT(busErrorBesideAGuardedMapping(path, none), ::testing::KilledBySignal(SIGBUS), "");
}

TEST(MappingGuardTest, ReleasedOrMovedGuardsTellNoLoss)
{
    MappingGuard empty;
    EXPECT_EQ(empty.lostAt(), -1);
    char bytes[16] = {};
    MappingGuard guard(bytes, sizeof bytes, QStringLiteral("memory"));
    MappingGuard moved(std::move(guard));
    EXPECT_EQ(moved.lostAt(), -1);
    moved.release();
    EXPECT_EQ(moved.lostAt(), -1);
}

namespace {

// Under a parent that ignores bus errors, one outside every guarded range: a file mapped
// without a guard and cut shorter, then read.
[[noreturn]] void ignoredBusErrorBesideAGuardedMapping(const QString &guarded, const QString &bare)
{
    // A handler that returned for ever would spin; the alarm ends that otherwise.
    ::alarm(20);
    ::signal(SIGBUS, SIG_IGN);
    MappedFile file;
    file.setThreshold(0);
    QFile other(bare);
    if (!file.open(guarded) || !other.open(QIODevice::ReadOnly))
        std::_Exit(1);
    const uchar *mapping = other.map(0, 2 * page);
    if (mapping == nullptr || !QFile::resize(bare, 0))
        std::_Exit(2);
    const volatile uchar byte = mapping[page];
    std::_Exit(byte == 0 ? 4 : 5);
}

} // namespace

TEST(MappingGuardTest, AnIgnoredBusErrorOutsideTheGuardedRangesEndsTheProcess)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString guarded = writeFile(dir, "kept.bin", counting(2 * page));
    const QString bare = writeFile(dir, "bare.bin", counting(2 * page));
    EXPECT_EXIT(ignoredBusErrorBesideAGuardedMapping(guarded, bare),
        ::testing::KilledBySignal(SIGBUS), "");
}
