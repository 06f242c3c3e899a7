#include "project/PointEditsExport.h"
#include "project/ProjectManagement.h"

#include "EditSourceFiles.h"

#include "decode/files/FileTypes.h"
#include "decode/sp/WrittenHeights.h"
#include "testing/ExfatDisk.h"
#include "testing/FullDisk.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace EditSourceFiles;

// The project and its source on a disk that is full when the edits go out: the record of written
// heights cannot be kept, so the export stops before a byte of the source changes and says why.
// With room again the next export writes the raise, once.
TEST(EditsExportFullDiskTest, ARecordThatDoesNotFitLeavesTheSourceAsItWas)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    Tvl::Testing::FullDisk disk(base.filePath(QStringLiteral("disk")), 8 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    QTemporaryDir dir(disk.filePath(QStringLiteral("project-XXXXXX")));
    ASSERT_TRUE(dir.isValid());
    ProjectManagement project;
    const RaisedGsfLine line = raisedGsfLine(project, dir);
    ASSERT_GE(line.fileId, 0);
    const QString record = Tvl::Sp::WrittenHeights::pathFor(line.pointFile);
    const QString &path = line.path;

    PointEditsExport exporter({ { line.fileId, Tvl::Decode::FileType::Gsf, path } },
        { line.systemId }, false);
    ASSERT_TRUE(disk.leaveFree(0));
    const bool ok = exporter.run(project, nullptr);
    disk.makeRoom();
    EXPECT_FALSE(ok);
    ASSERT_EQ(exporter.messages().size(), 1);
    const QString message = exporter.messages().front();
    EXPECT_TRUE(message.startsWith(
        path + " - The heights about to be written cannot be kept, no edit written: " + record))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("No space left on device")))
        << message.toStdString();
    EXPECT_EQ(contents(path).toHex().toStdString(), line.source.bytes.toHex().toStdString());
    EXPECT_FALSE(QFile::exists(record));

    PointEditsExport again({ { line.fileId, Tvl::Decode::FileType::Gsf, path } },
        { line.systemId }, false);
    EXPECT_TRUE(again.run(project, nullptr)) << again.messages().join('\n').toStdString();
    expectRaisedOnce(line, contents(path));
    EXPECT_TRUE(QFile::exists(record));
}

// An own result file, whose records are written without a plan first, its project and source on
// a disk with no page free: the records about to be written cannot be kept as they were, so
// nothing is written, and the export says why. With room again the next export writes the raise.
TEST(EditsExportFullDiskTest, RecordsThatCannotBeKeptAsTheyWereLeaveTheSourceAsItWas)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    Tvl::Testing::FullDisk disk(base.filePath(QStringLiteral("disk")), 8 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    QTemporaryDir dir(disk.filePath(QStringLiteral("project-XXXXXX")));
    ASSERT_TRUE(dir.isValid());
    ProjectManagement project;
    const SourceFile source = ownResultFile(6);
    const qint32 fileId = projectOf(project, dir, QStringLiteral("line.tvlres"), source.bytes);
    ASSERT_GE(fileId, 0);
    std::vector<PingResult> pings = projectPings(project, fileId);
    ASSERT_EQ(pings.size(), 6u);
    pings[2].verticalCorrection = 0.5f;
    pings[2].flags |= PingResult::FlagApplyCorrections;
    pings[2].correctionEdited = true;
    ASSERT_TRUE(storeEdits(project, pings));
    const QString path = dir.filePath(QStringLiteral("src/line.tvlres"));
    const QString before = Tvl::Sp::WrittenHeights::pathFor(project.getIndex().getFilePath(
                               project.getIndex().find(fileId)))
        + QStringLiteral(".before");

    PointEditsExport exporter({ { fileId, Tvl::Decode::FileType::TvlResult, path } },
        { pings.front().systemId }, false);
    ASSERT_TRUE(disk.leaveFree(0));
    const bool ok = exporter.run(project, nullptr);
    disk.makeRoom();
    EXPECT_FALSE(ok);
    ASSERT_EQ(exporter.messages().size(), 1) << exporter.messages().join('\n').toStdString();
    EXPECT_EQ(exporter.messages().front(),
        path + " - The records about to be written cannot be kept as they were first (" + before
            + ": No space left on device), no edit written into it");
    EXPECT_EQ(contents(path).toHex().toStdString(), source.bytes.toHex().toStdString());
    EXPECT_FALSE(QFile::exists(before));

    PointEditsExport again({ { fileId, Tvl::Decode::FileType::TvlResult, path } },
        { pings.front().systemId }, false);
    EXPECT_TRUE(again.run(project, nullptr)) << again.messages().join('\n').toStdString();
    const QByteArray written = contents(path);
    EXPECT_EQ(written.size(), source.bytes.size());
    EXPECT_NE(written.toHex().toStdString(), source.bytes.toHex().toStdString());
    EXPECT_FALSE(QFile::exists(before));
}

// A line of many pings, each raised by 0.25 m, exported in place, into a copy and into a copy over
// one an earlier export left, on a tmpfs and on an exFAT disk (through FUSE) with no page, 64 KiB,
// 200 KiB and 1 MiB free: the export either ends as one export leaves the file, or says why and
// leaves every file as it was (the record of written heights aside), with nothing beside them. With
// room again the next export ends as one export does.
TEST(EditsExportFullDiskTest, AFewPagesFreeLeaveEveryFileAsItWasOrExported)
{
    constexpr int pings = 3000;
    const SourceFile source = gsfFile("GSF-v03.07", pings);
    const auto raised = [&](ProjectManagement &project, const QTemporaryDir &dir,
                            qint32 &systemId) {
        const qint32 fileId = projectOf(project, dir, QStringLiteral("line.gsf"), source.bytes);
        if (fileId < 0)
            return fileId;
        std::vector<PingResult> all = projectPings(project, fileId);
        for (PingResult &ping : all) {
            ping.verticalCorrection = 0.25f;
            ping.flags |= PingResult::FlagApplyCorrections;
            ping.correctionEdited = true;
        }
        systemId = all.empty() ? 0 : all.front().systemId;
        return all.size() == size_t(pings) && storeEdits(project, all) ? fileId : -1;
    };
    const QByteArray earlier = QByteArrayLiteral("what an earlier export left");
    QByteArray wanted[2];
    for (const bool intoCopy : { false, true }) {
        QTemporaryDir dir;
        ProjectManagement project;
        qint32 systemId = 0;
        const qint32 fileId = raised(project, dir, systemId);
        ASSERT_GE(fileId, 0);
        const QString path = dir.filePath(QStringLiteral("src/line.gsf"));
        PointEditsExport exporter(
            { { fileId, Tvl::Decode::FileType::Gsf, path } }, { systemId }, intoCopy);
        ASSERT_TRUE(exporter.run(project, nullptr)) << exporter.messages().join('\n').toStdString();
        wanted[intoCopy] = contents(intoCopy ? PointEditsExport::cloneFilePath(path) : path);
        ASSERT_NE(wanted[intoCopy], source.bytes);
    }

    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    Tvl::Testing::FullDisk tmpfs(base.filePath(QStringLiteral("tmpfs")), 16 * 1024 * 1024);
    ASSERT_TRUE(QDir().mkpath(base.filePath(QStringLiteral("exfat"))));
    Tvl::Testing::ExfatDisk exfat(base.filePath(QStringLiteral("exfat")), 32 * 1024 * 1024);
    std::vector<std::pair<const char *, QString>> disks;
    if (tmpfs.mounted())
        disks.emplace_back("tmpfs", base.filePath(QStringLiteral("tmpfs")));
    if (exfat.mounted())
        disks.emplace_back("exFAT", exfat.path());
    if (disks.size() < 2)
        ADD_FAILURE()
            << "a tmpfs and an exFAT disk through FUSE are needed (root, exfatprogs, exfat-fuse)";
    for (const auto &[diskName, diskPath] : disks) {
        for (const qint64 free :
            { qint64(0), qint64(64 * 1024), qint64(200 * 1024), qint64(1024 * 1024) }) {
            for (int way = 0; way < 3; ++way) {
                const bool intoCopy = way > 0;
                SCOPED_TRACE(std::string(diskName) + ", " + std::to_string(free / 1024)
                    + " KiB free, "
                    + (way == 0        ? "in place"
                            : way == 1 ? "into a copy"
                                       : "into a copy over an earlier one"));
                QTemporaryDir dir(diskPath + QStringLiteral("/project-XXXXXX"));
                ASSERT_TRUE(dir.isValid());
                ProjectManagement project;
                qint32 systemId = 0;
                const qint32 fileId = raised(project, dir, systemId);
                ASSERT_GE(fileId, 0);
                const QString path = dir.filePath(QStringLiteral("src/line.gsf"));
                const QString copy = PointEditsExport::cloneFilePath(path);
                const QString target = intoCopy ? copy : path;
                if (way == 2) {
                    QFile file(copy);
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                    ASSERT_EQ(file.write(earlier), earlier.size());
                }
                const QString written = Tvl::Sp::WrittenHeights::pathFor(
                    project.getIndex().getFilePath(project.getIndex().find(fileId)));
                const auto filesNow = [&] {
                    std::map<QString, QByteArray> files;
                    QDirIterator found(dir.path(), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
                    while (found.hasNext()) {
                        const QString file = found.next();
                        if (file != written)
                            files[file] = contents(file);
                    }
                    return files;
                };
                const std::map<QString, QByteArray> before = filesNow();
                PointEditsExport exporter(
                    { { fileId, Tvl::Decode::FileType::Gsf, path } }, { systemId }, intoCopy);
                ASSERT_TRUE(Tvl::Testing::FullDisk::leaveFreeIn(diskPath, free));
                const bool ok = exporter.run(project, nullptr);
                QFile::remove(diskPath + QStringLiteral("/.filler"));
                if (ok) {
                    EXPECT_TRUE(contents(target) == wanted[intoCopy]);
                } else {
                    ASSERT_FALSE(exporter.messages().isEmpty());
                    const std::map<QString, QByteArray> after = filesNow();
                    EXPECT_EQ(after.size(), before.size())
                        << exporter.messages().join('\n').toStdString();
                    for (const auto &[file, bytes] : after) {
                        const auto found = before.find(file);
                        EXPECT_TRUE(found != before.end() && found->second == bytes)
                            << file.toStdString() << "\n"
                            << exporter.messages().join('\n').toStdString();
                    }
                }
                PointEditsExport again(
                    { { fileId, Tvl::Decode::FileType::Gsf, path } }, { systemId }, intoCopy);
                EXPECT_TRUE(again.run(project, nullptr))
                    << again.messages().join('\n').toStdString();
                EXPECT_TRUE(contents(target) == wanted[intoCopy]);
                EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral(".previous")));
                EXPECT_FALSE(QFileInfo::exists(written + QStringLiteral(".before")));
                if (intoCopy) {
                    EXPECT_TRUE(contents(path) == source.bytes);
                }
            }
        }
    }
}
