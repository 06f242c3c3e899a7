#include "../calibration/ProjectFixture.h"

#include "project/PointExport.h"

#include "data/results/PingBeam.h"
#include "data/results/PingResult.h"
#include "decode/files/FileTypes.h"
#include "decode/files/IResultFileReader.h"
#include "decode/files/ResultReaderOptions.h"
#include "decode/registry/ReaderFactory.h"
#include "util/IProgress.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using CorvaneTest::addFile;
using CorvaneTest::ping;

class CountingProgress : public Tvl::Util::IProgress
{
public:
    explicit CountingProgress(int cancelAt = -1)
        : m_cancelAt(cancelAt)
    { }
    bool setProgress(int percent) override
    {
        percents.push_back(percent);
        return m_cancelAt >= 0 && static_cast<int>(percents.size()) > m_cancelAt;
    }
    bool isCancelled() override { return false; }
    std::vector<int> percents;

private:
    int m_cancelAt;
};

// Every point of a result or FAU file: (x, y, height).
std::vector<Tvl::Math::Point3D> readPoints(int type, const QString &path)
{
    std::vector<Tvl::Math::Point3D> points;
    auto reader = Tvl::Decode::createResultFileReader(type, Tvl::Decode::ResultReaderOptions());
    if (!reader || !reader->open(path))
        return points;
    Tvl::Data::PingResult result;
    while (reader->readNextPing(result)) {
        for (const Tvl::Data::PingBeam &beam : result.beams)
            points.push_back(Tvl::Data::beamPosition(beam));
    }
    reader->close();
    return points;
}

class PointExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        MbeFile &a = addFile(project);
        a.path = QStringLiteral("/survey/day1/line_01.all");
        for (int p = 0; p < 3; ++p)
            a.pings.push_back(ping(7, { { 100.0 + p, 200.0, -10.5 }, { 101.0 + p, 200.0, -11.25 } }));
        MbeFile &b = addFile(project, false);
        b.path = QStringLiteral("/survey/day1/line_02.all");
        b.pings.push_back(ping(7, { { 0.0, 0.0, -1.0 } }));
        MbeFile &c = addFile(project);
        c.path = QStringLiteral("/survey/day2/line.03.all");
        c.pings.push_back(ping(7, { { 300.0, 400.0, -20.0 } }));
    }

    ProjectData project;
    QTemporaryDir dir;
};

TEST_F(PointExportTest, EveryFileDisabledWritesNothing)
{
    for (auto &file : project.files)
        file->used = 0;
    CountingProgress progress;
    EXPECT_FALSE(PointExport(dir.path(), project).exportFiles(true, progress));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(PointExportTest, TargetNamesFollowTheRawFileAndTheFormat)
{
    EXPECT_EQ(PointExport::targetPath(QStringLiteral("/out"), QStringLiteral("/a/line_01.all"), true),
        QStringLiteral("/out/line_01.fau"));
    EXPECT_EQ(PointExport::targetPath(QStringLiteral("/out"), QStringLiteral("/a/line_01.all"), false),
        QStringLiteral("/out/line_01.tvlres"));
    EXPECT_EQ(PointExport::targetPath(QStringLiteral("/out"), QStringLiteral("/a/line.03.all"), true),
        QStringLiteral("/out/line.03.fau"));
}

TEST_F(PointExportTest, FauFilesHoldTheUsedFilesFootprints)
{
    CountingProgress progress;
    ASSERT_TRUE(PointExport(dir.path(), project).exportFiles(true, progress));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
        (QStringList { QStringLiteral("line.03.fau"), QStringLiteral("line_01.fau") }));
    const auto first = readPoints(Tvl::Decode::FileType::Fau, dir.filePath(QStringLiteral("line_01.fau")));
    ASSERT_EQ(first.size(), 6u);
    EXPECT_NEAR(first[0].x, 100.0, 1e-3);
    EXPECT_NEAR(first[0].y, 200.0, 1e-3);
    EXPECT_NEAR(first[0].z, -10.5, 1e-3);
    EXPECT_NEAR(first[5].x, 103.0, 1e-3);
    EXPECT_NEAR(first[5].z, -11.25, 1e-3);
    const auto third = readPoints(Tvl::Decode::FileType::Fau, dir.filePath(QStringLiteral("line.03.fau")));
    ASSERT_EQ(third.size(), 1u);
    EXPECT_NEAR(third[0].z, -20.0, 1e-3);
    // Three records, two used: (100 (g + 1) / pings + 100 written) / 3.
    EXPECT_EQ(progress.percents, (std::vector<int> { 22, 33, 44, 100 }));
}

TEST_F(PointExportTest, OwnResultFilesAreReadBack)
{
    CountingProgress progress;
    ASSERT_TRUE(PointExport(dir.path(), project).exportFiles(false, progress));
    const auto points
        = readPoints(Tvl::Decode::FileType::TvlResult, dir.filePath(QStringLiteral("line_01.tvlres")));
    ASSERT_EQ(points.size(), 6u);
    EXPECT_NEAR(points[1].z, -11.25, 1e-3);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("line.03.tvlres"))));
}

TEST_F(PointExportTest, CancelLeavesNoCutFileAndReportsFailure)
{
    // Cancelled at the second ping of the first file.
    CountingProgress progress(1);
    EXPECT_FALSE(PointExport(dir.path(), project).exportFiles(true, progress));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(PointExportTest, FilesWrittenBeforeACancelStay)
{
    // Cancelled at the only ping of the second used file.
    CountingProgress progress(3);
    EXPECT_FALSE(PointExport(dir.path(), project).exportFiles(true, progress));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList { QStringLiteral("line_01.fau") }));
}

TEST_F(PointExportTest, AnUnwritableFolderWritesNothing)
{
    CountingProgress progress;
    EXPECT_FALSE(PointExport(dir.filePath(QStringLiteral("missing/deeper")), project).exportFiles(true, progress));
}

} // namespace
