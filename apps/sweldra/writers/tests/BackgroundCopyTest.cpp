/*
 * Exercises a file copy that is started, waited for and followed by a callback, using real files
 * in a temporary folder. The helpers write sources, read targets back and query mode bits, and the
 * tests compare the results after finish() or after the copy object is destroyed. A failed start
 * must leave finish() false and the callback unrun.
 */
#include "writers/BackgroundCopy.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <cstdint>
#include <sys/stat.h>

using namespace Tvl::MbeProc::SWShared;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing target fails a comparison with
    // non-empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

mode_t modeOf(const QString &path)
{
    struct stat status
    { };
    // The mask drops the file type bits; a failed stat gives 0, which matches none of the expected
    // modes.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? (status.st_mode & 07777) : 0;
}

// Bytes that are not a run of one value: 3 MB and a bit, more than one chunk of a plain copy.
QByteArray pattern(int size)
{
    QByteArray bytes(size, '\0');
    // Neighbouring bytes differ, so shifted or lost data shows: i = 1 gives 7919 >> 3 = 989, low
    // byte 221. The unsigned product may wrap.
    for (int i = 0; i < size; ++i)
        bytes[i] = char((uint32_t(i) * 7919u) >> 3);
    return bytes;
}

class BackgroundCopyTest : public ::testing::Test
{
protected:
    QTemporaryDir m_dir;
};

TEST_F(BackgroundCopyTest, ReplacesTheTargetWithTheWholeSourceAndThenRunsTheFollowUp)
{
    const QString source = m_dir.filePath(QStringLiteral("in.bin"));
    const QString target = m_dir.filePath(QStringLiteral("out.bin"));
    const QByteArray bytes = pattern(3 * 1024 * 1024 + 17);
    ASSERT_TRUE(writeFile(source, bytes));
    ASSERT_TRUE(writeFile(target, "old"));
    std::atomic<bool> followed { false };
    // Declared after the flag its callback captures, so it is destroyed first and the reference
    // stays valid.
    BackgroundCopy copy;
    // The flag becomes true only if the target exists when the callback runs.
    ASSERT_TRUE(copy.start(source, target, [&] { followed = QFileInfo::exists(target); }));
    EXPECT_TRUE(copy.finish());
    EXPECT_TRUE(followed);
    EXPECT_EQ(readAll(target), bytes);
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".part")));
}

TEST_F(BackgroundCopyTest, KeepsTheSourcesPermissionsAndMakesTheCopyWritableByItsOwner)
{
    struct Case
    {
        mode_t source;
        mode_t copy;
    };
    // Owner read and write added to whatever the source allows.
    const Case cases[] = { { 0444, 0644 }, { 0640, 0640 }, { 0400, 0600 }, { 0755, 0755 } };
    for (const Case &c : cases) {
        const QString source = m_dir.filePath(QStringLiteral("in%1").arg(c.source, 0, 8));
        const QString target = m_dir.filePath(QStringLiteral("out%1").arg(c.source, 0, 8));
        ASSERT_TRUE(writeFile(source, "abc"));
        // The mode is set after writing, since 0444 would deny an ordinary owner the write.
        ASSERT_EQ(::chmod(QFile::encodeName(source).constData(), c.source), 0);
        BackgroundCopy copy;
        ASSERT_TRUE(copy.start(source, target, {}));
        ASSERT_TRUE(copy.finish());
        EXPECT_EQ(modeOf(target), c.copy) << std::oct << c.source;
        EXPECT_EQ(readAll(target), QByteArray("abc"));
    }
}

TEST_F(BackgroundCopyTest, AMissingFolderOrSourceFailsAtTheStart)
{
    const QString source = m_dir.filePath(QStringLiteral("in.bin"));
    ASSERT_TRUE(writeFile(source, "abc"));
    bool followed = false;
    BackgroundCopy copy;
    EXPECT_FALSE(copy.start(
        source, m_dir.filePath(QStringLiteral("no/such/out.bin")), [&] { followed = true; }));
    // The same object is started again below, so a failed start must not block another attempt.
    EXPECT_FALSE(copy.finish());
    EXPECT_FALSE(copy.start(m_dir.filePath(QStringLiteral("missing.bin")),
        m_dir.filePath(QStringLiteral("out.bin")), [&] { followed = true; }));
    EXPECT_FALSE(copy.finish());
    EXPECT_FALSE(followed);
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("out.bin"))));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("out.bin.part"))));
}

TEST_F(BackgroundCopyTest, AnUnfinishedCopyIsCompletedWhenItGoes)
{
    const QString source = m_dir.filePath(QStringLiteral("in.bin"));
    const QString target = m_dir.filePath(QStringLiteral("out.bin"));
    const QByteArray bytes = pattern(1024 * 1024);
    ASSERT_TRUE(writeFile(source, bytes));
    {
        // The inner scope ends without finish(), leaving completion to the destructor before the
        // target is read.
        BackgroundCopy copy;
        ASSERT_TRUE(copy.start(source, target, {}));
    }
    EXPECT_EQ(readAll(target), bytes);
}

} // namespace
