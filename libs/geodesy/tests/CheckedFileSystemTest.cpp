#include "geodesy/export/CheckedFileSystem.h"

#include "testing/FullDisk.h"

#include <cpl_vsi.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace Tvl::GDALWrapper;

namespace {

std::string checkedName(const QString &path)
{
    return CheckedFileSystem::gdalPath(path).toStdString();
}

// A file as the system keeps it: a write past the end leaves zeros before it, every handle reads
// what any wrote.
struct FileModel
{
    std::string bytes;

    void write(size_t at, const std::string &data)
    {
        if (bytes.size() < at + data.size())
            bytes.resize(at + data.size(), '\0');
        bytes.replace(at, data.size(), data);
    }
    std::string read(size_t at, size_t length) const
    {
        return at >= bytes.size() ? std::string() : bytes.substr(at, length);
    }
};

} // namespace

// Writes, reads, seeks and truncates in any order through two handles of one file read what a
// file read through any handle gives, and leave its bytes.
TEST(CheckedFileSystem, HandlesReadWhatWasWrittenAsAFileDoes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("checked.bin"));
    std::mt19937 random(184);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        FileModel model;
        VSILFILE *handles[2] = { VSIFOpenL(checkedName(path).c_str(), "w+b"), VSIFOpenL(checkedName(path).c_str(), "r+b") };
        size_t positions[2] = { 0, 0 };
        ASSERT_TRUE(handles[0] != nullptr && handles[1] != nullptr);
        for (int step = 0; step < 2000; ++step) {
            const int h = int(random() % 2);
            VSILFILE *file = handles[h];
            size_t &position = positions[h];
            // Small pieces mostly, now and then one larger than any buffer.
            const size_t length = random() % 50 == 0 ? 300000 + random() % 10000 : random() % 300;
            switch (random() % 8) {
            case 0:
            case 1:
            case 2: {
                const std::string data(length, char('a' + step % 26));
                ASSERT_EQ(VSIFWriteL(data.data(), 1, length, file), length);
                if (length > 0)
                    model.write(position, data);
                position += length;
                break;
            }
            case 3:
            case 4: {
                std::string got(length, '\0');
                got.resize(VSIFReadL(&got[0], 1, length, file));
                const std::string wanted = model.read(position, length);
                ASSERT_EQ(got.size(), wanted.size()) << step;
                ASSERT_TRUE(got == wanted) << step;
                position += got.size();
                break;
            }
            case 5:
                ASSERT_EQ(VSIFSeekL(file, 0, SEEK_END), 0);
                position = model.bytes.size();
                ASSERT_EQ(VSIFTellL(file), position) << step;
                break;
            case 6:
                // Anywhere, past the end too (a hole reads as zeros).
                position = random() % (model.bytes.size() + 1000);
                ASSERT_EQ(VSIFSeekL(file, position, SEEK_SET), 0);
                break;
            default:
                if (random() % 10 == 0) {
                    const size_t size = random() % (model.bytes.size() + 1000);
                    ASSERT_EQ(VSIFTruncateL(file, size), 0);
                    model.bytes.resize(size, '\0');
                }
                break;
            }
        }
        for (VSILFILE *file : handles)
            EXPECT_EQ(VSIFCloseL(file), 0);
        ASSERT_TRUE(Tvl::Testing::fileBytes(path).toStdString() == model.bytes);
    }
    QString file;
    EXPECT_TRUE(CheckedFileSystem::refusedWrite(dir.path(), &file).isEmpty());
}

// On a full disk: what a driver wrote after the disk refused is read back, also after it closed
// the file and opened it again; the refusal is kept with the disk's reason.
TEST(CheckedFileSystem, AFileClosedAndOpenedAgainAfterARefusedWriteReadsWhatWasWritten)
{
    QTemporaryDir dir;
    Tvl::Testing::FullDisk disk(dir.filePath(QStringLiteral("disk")), 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    ASSERT_TRUE(disk.leaveFree(Tvl::Testing::DiskPage));
    const QString folder = disk.filePath(QStringLiteral("staged"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const std::string name = checkedName(folder + QStringLiteral("/seed.dgn"));
    std::string bytes(3 * Tvl::Testing::DiskPage + 100, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 % 251);
    VSILFILE *file = VSIFOpenL(name.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(VSIFWriteL(bytes.data(), 1, bytes.size(), file), bytes.size());
    EXPECT_EQ(VSIFCloseL(file), 0);
    file = VSIFOpenL(name.c_str(), "rb+");
    ASSERT_NE(file, nullptr);
    std::string back(bytes.size(), '\0');
    EXPECT_EQ(VSIFReadL(&back[0], 1, back.size(), file), bytes.size());
    EXPECT_EQ(back, bytes);
    VSIStatBufL stat;
    EXPECT_EQ(VSIStatL(name.c_str(), &stat), 0);
    EXPECT_EQ(qint64(stat.st_size), qint64(bytes.size()));
    EXPECT_EQ(VSIFCloseL(file), 0);
    QString refused;
    EXPECT_EQ(CheckedFileSystem::refusedWrite(folder, &refused), QStringLiteral("No space left on device"));
    EXPECT_EQ(refused, QStringLiteral("seed.dgn"));
    CheckedFileSystem::forget(folder);
    EXPECT_TRUE(CheckedFileSystem::refusedWrite(folder, &refused).isEmpty());
    disk.makeRoom();
}

// Another handle's open, in each mode, seen by a handle that has read the file: a truncating open
// empties the file for it as for a plain file (no byte read ahead before it is handed out).
TEST(CheckedFileSystem, AnotherHandlesOpenIsSeenAsByAPlainFile)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *mode;
        const char *after;
    };
    for (const Case &c : { Case { "rb", "0123456789" }, Case { "r+b", "0123456789" }, Case { "ab", "0123456789" },
             Case { "a+b", "0123456789" }, Case { "wb", "" }, Case { "w+b", "" } }) {
        SCOPED_TRACE(c.mode);
        const QString path = dir.filePath(QStringLiteral("reopened.bin"));
        Tvl::Testing::putFileBytes(path, "0123456789");
        VSILFILE *reader = VSIFOpenL(checkedName(path).c_str(), "r+b");
        ASSERT_NE(reader, nullptr);
        char first = 0;
        ASSERT_EQ(VSIFReadL(&first, 1, 1, reader), 1u);
        EXPECT_EQ(first, '0');
        VSILFILE *other = VSIFOpenL(checkedName(path).c_str(), c.mode);
        ASSERT_NE(other, nullptr);
        ASSERT_EQ(VSIFSeekL(reader, 0, SEEK_SET), 0);
        std::string got(10, '\0');
        got.resize(VSIFReadL(&got[0], 1, got.size(), reader));
        EXPECT_EQ(got, std::string(c.after));
        EXPECT_EQ(VSIFEofL(reader) != 0, got.size() < 10);
        EXPECT_EQ(VSIFCloseL(other), 0);
        EXPECT_EQ(VSIFCloseL(reader), 0);
        EXPECT_EQ(Tvl::Testing::fileBytes(path).toStdString(), std::string(c.after));
    }
}
