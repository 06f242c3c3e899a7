#include "ProjectFixture.h"

#include "util/IProgress.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "testing/FullDisk.h"

#include <gtest/gtest.h>

namespace {

class NoProgress : public Tvl::Util::IProgress
{
public:
    bool setProgress(int) override { return false; }
    bool isCancelled() override { return false; }
};

TEST(PipelineTest, CellSizeFromTheMeanVerticalDistance)
{
    struct Case
    {
        double depth;
        double cell;
    };
    for (const Case &c : { Case { 49.9, 1.0 }, Case { 50.0, 1.0 }, Case { 60.0, 2.0 },
             Case { 75.1, 3.0 }, Case { 100.0, 3.0 } }) {
        EXPECT_DOUBLE_EQ(ProjectData::cellSizeForDepth(c.depth), c.cell) << c.depth;
    }
}

TEST(PipelineTest, GridsAndPairValuesOnlyRefillAndRequery)
{
    ProjectData project;
    setCurrentProject(&project);
    auto t = std::make_unique<Transducer>();
    t->observationId = 7;
    sLinePair pair;
    pair.nFileA = 0;
    pair.nFileB = 1;
    t->pairs.push_back(pair);
    project.transducers.push_back(std::move(t));
    project.lineGrids.build(2, { 7 }, false, { 0, 0, 0 }, 1.0);
    for (double z : { -20.0, -20.5 }) {
        std::vector<Tvl::Math::Point3D> beams;
        for (int x = 0; x < 10; ++x)
            beams.push_back({ x + 0.5, 0.5, z });
        CorvaneTest::addFile(project).pings.push_back(CorvaneTest::ping(7, beams));
    }
    NoProgress progress;
    // Without computation settings nothing is prepared; the grids and pair values still are.
    EXPECT_TRUE(project.update(0x60, progress));
    const sLinePair &p = project.transducers.front()->pairs.front();
    EXPECT_DOUBLE_EQ(p.dWeight, 10.0);
    EXPECT_NEAR(p.dValue, 0.5, 1e-6);
    EXPECT_EQ(project.files[0]->pings[0].beams[0].txPosition.z, -20.0);
    EXPECT_FALSE(project.update(0, progress));
    setCurrentProject(nullptr);
}

TEST(PipelineTest, RejectionsRoundTripAndSkipRecordsOutsideTheProject)
{
    ProjectData project;
    project.projectFile.projectFilePath = QDir::temp().filePath("corvane-rejections-test.prj");
    CorvaneTest::addFile(project).pings.push_back(CorvaneTest::ping(7, { {}, {}, {} }));
    project.files[0]->pings[0].beams[1].flags = 2;
    ASSERT_TRUE(project.writeRejections());
    {
        QFile file(project.rejectionsPath());
        ASSERT_TRUE(file.open(QIODevice::Append));
        QDataStream out(&file);
        out.setByteOrder(QDataStream::LittleEndian);
        out << qint32(5) << qint32(0) << qint32(0) << qint32(0);
        out << qint32(0) << qint32(0);
    }
    project.files[0]->pings[0].beams[1].flags = 0;
    EXPECT_TRUE(project.readRejections());
    EXPECT_EQ(project.files[0]->pings[0].beams[1].flags, 2);
    EXPECT_EQ(project.files[0]->pings[0].beams[0].flags, 0);
    QFile::remove(project.rejectionsPath());
}

// Two lines whose names differ only in case keep their own cleaning through a save and a
// reopen; a name the project lists in another case alone (moved over a disk that ignores case)
// still finds its line.
TEST(PipelineTest, LinesWhoseNamesDifferInCaseKeepTheirOwnRejections)
{
    QTemporaryDir folder;
    ProjectData project;
    project.projectFile.projectFilePath = folder.filePath(QStringLiteral("survey.prj"));
    project.projectFile.rawFiles = { { QStringLiteral("/data/a/Line.all"), true },
        { QStringLiteral("/data/b/line.all"), true }, { QStringLiteral("/data/c/Bay.all"), true } };
    const QString loaded[] = { QStringLiteral("/data/a/Line.all"),
        QStringLiteral("/data/b/line.all"), QStringLiteral("/data/c/BAY.ALL") };
    for (const QString &path : loaded) {
        project.files.push_back(std::make_unique<MbeFile>(path, project.fileCount()));
        project.files.back()->pings.push_back(CorvaneTest::ping(7, { {}, {}, {} }));
    }
    project.files[1]->pings[0].beams[1].flags = 2;
    project.files[2]->pings[0].beams[2].flags = 2;
    ASSERT_TRUE(project.writeRejections());
    project.files[1]->pings[0].beams[1].flags = 0;
    project.files[2]->pings[0].beams[2].flags = 0;
    ASSERT_TRUE(project.readRejections());
    const int expected[3][3] = { { 0, 0, 0 }, { 0, 2, 0 }, { 0, 0, 2 } };
    for (int f = 0; f < 3; ++f) {
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(project.files[std::size_t(f)]->pings[0].beams[std::size_t(b)].flags & 0xFF,
                expected[f][b])
                << loaded[f].toStdString() << " beam " << b;
    }
}

TEST(PipelineTest, ClosingReportsARejectionsFileThatCouldNotBeWritten)
{
    ProjectData project;
    project.projectFile.projectFilePath = QDir::temp().filePath("no-such-folder-x/p.prj");
    project.projectFile.lastCalibrationTime = QDateTime::currentDateTime();
    CorvaneTest::addFile(project).pings.push_back(CorvaneTest::ping(7, { {} }));
    project.files[0]->pings[0].beams[0].flags = 2;
    QString error;
    EXPECT_FALSE(project.close(true, &error));
    EXPECT_TRUE(error.startsWith(project.rejectionsPath() + ": ")) << error.toStdString();
    // The cleaning is still held, to be saved once the file can be written.
    EXPECT_EQ(project.fileCount(), 1);
    EXPECT_EQ(project.files[0]->pings[0].beams[0].flags, 2);
    EXPECT_TRUE(project.close(false));
    EXPECT_EQ(project.fileCount(), 0);
}

} // namespace

TEST(PipelineTest, AFullDiskKeepsTheOldRejectionsOrWritesTheNewOnesWhole)
{
    ProjectData project;
    CorvaneTest::addFile(project).pings.push_back(CorvaneTest::ping(7, std::vector<Tvl::Math::Point3D>(400)));
    for (auto &beam : project.files[0]->pings[0].beams)
        beam.flags = 2;
    const QByteArray saved = Tvl::Testing::saveOverOnFullDisks(
        [&](const QString &path, QString *reason) {
            project.projectFile.projectFilePath = path.chopped(int(sizeof(".rejections")) - 1);
            return project.writeRejections(reason);
        },
        QStringLiteral("survey.prj.rejections"));
    // Four 32-bit numbers a beam, after the record that names the line and one of the 12
    // bytes of its name, "line.tvlraw".
    EXPECT_EQ(saved.size(), (2 + 400) * 16);
}

// The project file is rewritten at every close; on a full disk the old one stays, the close
// names it, and the project stays open as it does for its other files.
TEST(PipelineTest, ClosingOnAFullDiskKeepsTheProjectFileAndTheProjectOpen)
{
    QTemporaryDir folder;
    Tvl::Testing::FullDisk disk(folder.filePath(QStringLiteral("disk")));
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString path = disk.filePath(QStringLiteral("survey.prj"));
    for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
        SCOPED_TRACE(freeBytes);
        ProjectData project;
        project.projectFile.projectFilePath = path;
        project.projectFile.setupFile = QStringLiteral("setup.xml");
        project.projectFile.addRawFile(QStringLiteral("line1.xtf"));
        CorvaneTest::addFile(project).pings.push_back(CorvaneTest::ping(7, { {} }));
        QString error;
        ASSERT_TRUE(project.projectFile.save(path, &error)) << error.toStdString();
        const QByteArray old = Tvl::Testing::fileBytes(path);
        // More than a page: it cannot fit.
        project.projectFile.svpFile = QStringLiteral("profiles/") + QString(5000, QLatin1Char('s'));
        ASSERT_TRUE(disk.leaveFree(freeBytes));
        EXPECT_FALSE(project.close(true, &error));
        disk.makeRoom();
        EXPECT_TRUE(error.startsWith(path + QStringLiteral(": "))) << error.toStdString();
        EXPECT_EQ(Tvl::Testing::fileBytes(path), old);
        EXPECT_EQ(project.fileCount(), 1);
        EXPECT_TRUE(project.close(true, &error)) << error.toStdString();
        ProjectFile reread;
        EXPECT_TRUE(reread.load(path, false));
        EXPECT_EQ(reread.svpFile, QStringLiteral("profiles/") + QString(5000, QLatin1Char('s')));
        EXPECT_EQ(reread.setupFile, QStringLiteral("setup.xml"));
    }
}

// A reset whose project file cannot be written says so; the file keeps the results.
TEST(PipelineTest, AResetOnAFullDiskKeepsTheProjectFileAndSaysSo)
{
    QTemporaryDir folder;
    Tvl::Testing::FullDisk disk(folder.filePath(QStringLiteral("disk")));
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString path = disk.filePath(QStringLiteral("survey.prj"));
    ProjectData project;
    project.projectFile.projectFilePath = path;
    project.projectFile.setupFile = QStringLiteral("setup.xml");
    project.projectFile.addRawFile(QStringLiteral("line1.xtf"));
    project.projectFile.svpFile = QString(5000, QLatin1Char('s'));
    project.projectFile.setTransducerResult(7, { 0.5, -0.25, 1.0 });
    ASSERT_TRUE(project.projectFile.save(path));
    const QByteArray old = Tvl::Testing::fileBytes(path);
    ASSERT_TRUE(disk.leaveFree(0));
    QString error;
    EXPECT_FALSE(project.resetProject(&error));
    disk.makeRoom();
    EXPECT_TRUE(error.startsWith(path + QStringLiteral(": "))) << error.toStdString();
    EXPECT_EQ(Tvl::Testing::fileBytes(path), old);
    {
        // The project is shown again from its file, as after the message, with room by then:
        // the results are still there and the file is not reset behind the user's back.
        ProjectFile shown;
        EXPECT_TRUE(shown.load(path, false));
        EXPECT_FALSE(shown.transducerResults.empty());
        EXPECT_EQ(Tvl::Testing::fileBytes(path), old);
    }
    EXPECT_TRUE(project.resetProject(&error)) << error.toStdString();
    ProjectFile reread;
    EXPECT_TRUE(reread.load(path, false));
    EXPECT_TRUE(reread.transducerResults.empty());
}
