#include "project/PointEditsExport.h"
#include "project/ProjectManagement.h"

#include "EditSourceFiles.h"

#include "decode/files/FileTypes.h"
#include "decode/sp/WrittenHeights.h"
#include "testing/FullDisk.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
