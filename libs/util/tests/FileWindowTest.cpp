#include "util/FileWindow.h"

#include "WriteTestFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::Util::FileWindow;

namespace {

// Bytes that differ from one place to the next, so that a piece out of place shows.
QByteArray counting(qint64 size)
{
    QByteArray bytes(int(size), '\0');
    for (qint64 i = 0; i < size; ++i)
        bytes[int(i)] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

QByteArray held(const FileWindow &window, qint64 count)
{
    return QByteArray(reinterpret_cast<const char *>(window.data()), int(count));
}

} // namespace

TEST(FileWindowTest, StepsThroughTheFileStreamedOrMapped)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Two and a half pieces; steps that end short of, on and across the pieces' ends, one
    // longer than a piece and one past what is held.
    const qint64 piece = FileWindow::pieceSize;
    const qint64 size = 2 * piece + piece / 2;
    const QByteArray bytes = counting(size);
    const QString path = writeFile(dir, "w.bin", bytes);
    const struct
    {
        qint64 skip;
        qint64 want;
    } steps[] = {
        { 0, 100 },
        { piece - 150, 100 },
        { 100, piece + 10 },
        { 40000, 64 },
        { piece / 2, 3 },
    };
    for (const bool streamed : { true, false }) {
        SCOPED_TRACE(streamed);
        FileWindow window;
        ASSERT_TRUE(window.open(path, streamed));
        EXPECT_EQ(size, window.size());
        EXPECT_GE(window.available(), streamed ? piece : size);
        qint64 at = 0;
        for (const auto &step : steps) {
            window.advance(step.skip);
            at += step.skip;
            ASSERT_TRUE(window.fill(step.want));
            EXPECT_EQ(at, window.position());
            ASSERT_GE(window.available(), step.want);
            EXPECT_EQ(bytes.mid(int(at), int(step.want)), held(window, step.want));
        }
        // Asking for more than is left holds the rest.
        window.advance(size - at - 10);
        ASSERT_TRUE(window.fill(piece));
        EXPECT_EQ(10, window.available());
        EXPECT_TRUE(window.holdsEnd());
        EXPECT_EQ(bytes.right(10), held(window, 10));
        window.advance(100);
        EXPECT_TRUE(window.atEnd());
        EXPECT_EQ(size, window.position());
    }
}

TEST(FileWindowTest, OpenFailsOnMissingOrEmptyFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString empty = writeFile(dir, "empty.bin", QByteArray());
    const QString small = writeFile(dir, "small.bin", QByteArray("abc"));
    for (const bool streamed : { true, false }) {
        SCOPED_TRACE(streamed);
        FileWindow window;
        EXPECT_FALSE(window.open(dir.filePath("missing.bin"), streamed));
        EXPECT_FALSE(window.isOpen());
        EXPECT_FALSE(window.open(empty, streamed));
        EXPECT_FALSE(window.isOpen());
        ASSERT_TRUE(window.open(small, streamed));
        EXPECT_EQ(3, window.available());
        EXPECT_TRUE(window.holdsEnd());
        EXPECT_EQ(QByteArray("abc"), held(window, 3));
        window.close();
        EXPECT_FALSE(window.isOpen());
        EXPECT_FALSE(window.fill(1));
    }
}
