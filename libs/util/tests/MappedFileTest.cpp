#include "util/MappedFile.h"

#include "WriteTestFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::Util::MappedFile;

namespace {

QByteArray held(const MappedFile &file)
{
    return QByteArray(reinterpret_cast<const char *>(file.begin()), int(file.size()));
}

} // namespace

TEST(MappedFileTest, ThresholdDecidesBetweenCopyAndMapping)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray bytes(16, 'x');
    const QString path = writeFile(dir, "a.bin", bytes);

    MappedFile atThreshold(path, 16);
    ASSERT_TRUE(atThreshold.isOpen());
    EXPECT_FALSE(atThreshold.isMapped());
    EXPECT_EQ(held(atThreshold), bytes);

    MappedFile oneAbove(path, 15);
    ASSERT_TRUE(oneAbove.isOpen());
    EXPECT_TRUE(oneAbove.isMapped());
    EXPECT_EQ(held(oneAbove), bytes);
}

TEST(MappedFileTest, EmptyAndMissingFilesDoNotOpen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    MappedFile file;
    EXPECT_EQ(file.threshold(), 0x8000000);
    EXPECT_FALSE(file.open(writeFile(dir, "empty.bin", {})));
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.begin(), nullptr);
    EXPECT_FALSE(file.open(dir.filePath("missing")));
    file.setThreshold(-1);
    EXPECT_FALSE(file.open(dir.filePath("missing")));
    EXPECT_FALSE(file.isOpen());
}

TEST(MappedFileTest, OpeningASecondFileClosesTheFirst)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    MappedFile file;
    file.setThreshold(2);
    ASSERT_TRUE(file.open(writeFile(dir, "big.bin", "abcdef")));
    EXPECT_TRUE(file.isMapped());
    ASSERT_TRUE(file.open(writeFile(dir, "small.bin", "z")));
    EXPECT_FALSE(file.isMapped());
    EXPECT_EQ(held(file), QByteArray("z"));
    file.close();
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.size(), 0);
}

TEST(MappedFileTest, FromFileMapped)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = writeFile(dir, "one.bin", "1");
    const MappedFile mapped = MappedFile::fromFileMapped(path, false);
    ASSERT_TRUE(mapped.isOpen());
    EXPECT_TRUE(mapped.isMapped());
    const MappedFile copied = MappedFile::fromFileMapped(path, true);
    ASSERT_TRUE(copied.isOpen());
    EXPECT_FALSE(copied.isMapped());
    EXPECT_EQ(held(copied), QByteArray("1"));
}

TEST(MappedFileTest, MappedOrReadMapsEveryFileAndKeepsTheThreshold)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray bytes("abc");
    MappedFile file;
    ASSERT_TRUE(file.openMappedOrRead(writeFile(dir, "a.bin", bytes)));
    EXPECT_TRUE(file.isMapped());
    EXPECT_EQ(held(file), bytes);
    EXPECT_EQ(file.threshold(), MappedFile::defaultThreshold);
    EXPECT_FALSE(file.openMappedOrRead(writeFile(dir, "empty.bin", {})));
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(file.openMappedOrRead(dir.filePath("missing")));
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.threshold(), MappedFile::defaultThreshold);
}
