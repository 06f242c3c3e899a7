/*
 * Runs TaskPointImporter on a small result file with known geometry and checks its figures, the
 * files it writes and how it ends on a missing reader, a missing input or a cancel. The fixture
 * writes the input afresh for each test, so the expected numbers follow from its loop. The last
 * test imports copies of that file one by one and then in parallel threads that share one
 * IOAccess, and compares the output byte for byte.
 */
#include "import/TaskPointImporter.h"

#include "WriterFixtures.h"

#include "decode/files/FileWriterTvl.h"
#include "decode/files/TvlFileHeader.h"
#include "store/SpatialTree.h"
#include "util/IOAccess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <thread>
#include <vector>

using WriterFixtures::makePing;

namespace {

// The input is a straight line: 20 pings one second and 1.0 in easting apart, each with a beam 5
// to either side in northing, followed by a ping without beams.
class TaskPointImporterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_project = m_dir.filePath(QStringLiteral("project"));
        ASSERT_TRUE(QDir().mkpath(m_project));
        m_input = m_dir.filePath(QStringLiteral("line1.tvlres"));
        // Systems 1 and 2 in the header; pings of system 1, the last one without beams.
        Tvl::Decode::FileWriterTvl writer;
        ASSERT_TRUE(writer.open(false, m_input, Tvl::Decode::TvlFileKind::Result));
        Tvl::Decode::TvlFileHeader header;
        header.systems.addSystemInfo(1, QStringLiteral("EM 2040 [A]"), 3);
        header.systems.addSystemInfo(2, QStringLiteral("EM 2040 [B]"), 3);
        ASSERT_EQ(writer.writeHeader(header), Tvl::Decode::TvlFileHeader::size);
        for (int p = 0; p < 20; ++p) {
            ASSERT_GT(writer.writePingResult(makePing(1.7e9 + p, 100.0 + p, 200.0,
                          { { { 100.0 + p, 195.0 }, -8.0 }, { { 100.0 + p, 205.0 }, -9.0 } })),
                0);
        }
        // Comes 11 s after the last ping with beams, so a time range or a ping count that took it
        // in would show in the tests.
        ASSERT_GT(writer.writePingResult(makePing(1.7e9 + 30, 130.0, 200.0, {})), 0);
        writer.close();
    }

    QTemporaryDir m_dir;
    QString m_project;
    QString m_input;
};

TEST_F(TaskPointImporterTest, ImportsTheFileAndTakesTheProjectsExclusions)
{
    PointImportOptions options;
    options.heightScaleFactor = 2.0;
    // System 2 is in the file's header and must end up flagged as excluded; 7 is not, and must not
    // be added, so two systems remain.
    TaskPointImporter task(nullptr, m_input, m_project, 1, Tvl::Math::CRSDef(), options, { 2, 7 });
    std::atomic<bool> cancel { false };
    std::atomic<int> progress { -1 };
    Tvl::Util::IOAccess mutex;
    task.run(&cancel, &mutex, &progress);
    EXPECT_EQ(progress.load(), 100);
    EXPECT_TRUE(task.completed());
    EXPECT_EQ(task.outputName(), m_project + QStringLiteral("/line1.tvlres"));
    EXPECT_EQ(task.fileTypeWritten(), 1);
    // 20 pings of 2 beams give 40 points. The ping without beams is left out of the time range,
    // which ends at +19 and not +30, and out of the tree.
    EXPECT_EQ(task.pointCount(), 40u);
    EXPECT_DOUBLE_EQ(task.firstPingTime(), 1.7e9);
    EXPECT_DOUBLE_EQ(task.lastPingTime(), 1.7e9 + 19);
    ASSERT_NE(task.pingTree(), nullptr);
    EXPECT_EQ(task.pingTree()->size(), 20u);
    // The beams fill the rectangle from 100 to 119 in easting and 195 to 205 in northing, hence 4
    // corners. The track runs along it from 100 to 119: length 19, heading 90, due east.
    EXPECT_EQ(task.hull().count(), 4u);
    EXPECT_NEAR(task.trackLength(), 19.0, 1e-9);
    EXPECT_NEAR(task.trackHeading(), 90.0, 1e-9);
    EXPECT_NEAR(task.meanTrackHeight(), 3.0, 1e-9); // 1.5 doubled
    const auto &systems = task.systems().systems();
    ASSERT_EQ(systems.size(), 2u);
    EXPECT_EQ(systems.at(1).flags & 1, 0);
    EXPECT_EQ(systems.at(2).flags & 1, 1);
    for (const char *extension : { "hull", "spatial", "track", "filegrid" })
        EXPECT_TRUE(
            QFileInfo::exists(m_project + QStringLiteral("/line1.") + QLatin1String(extension)));
    // With a height factor other than 1 the file is written anew, without the ping that has no
    // beams.
    EXPECT_EQ(WriterFixtures::readResultFile(task.outputName()).size(), 20u);
}

TEST_F(TaskPointImporterTest, TypeWithoutReaderEndsAtOnce)
{
    TaskPointImporter task(nullptr, m_dir.filePath(QStringLiteral("a.qpd")), m_project, 13,
        Tvl::Math::CRSDef(), PointImportOptions(), {});
    std::atomic<int> progress { -1 };
    task.run(nullptr, nullptr, &progress);
    // Progress moves from -1 to 0 and no output name is set, which tells this case from a missing
    // file, where progress reaches 100.
    EXPECT_EQ(progress.load(), 0);
    EXPECT_TRUE(task.outputName().isEmpty());
    EXPECT_FALSE(task.completed());
}

TEST_F(TaskPointImporterTest, MissingFileWritesNothing)
{
    TaskPointImporter task(nullptr, m_dir.filePath(QStringLiteral("gone.all")), m_project, 5,
        Tvl::Math::CRSDef(), PointImportOptions(), {});
    std::atomic<int> progress { -1 };
    task.run(nullptr, nullptr, &progress);
    // Progress of 100 says that the task has ended, not that it succeeded; completed() tells the
    // two apart.
    EXPECT_EQ(progress.load(), 100);
    EXPECT_FALSE(task.completed());
    EXPECT_EQ(task.pointCount(), 0u);
}

TEST_F(TaskPointImporterTest, CancelLeavesTheWritersUnclosed)
{
    PointImportOptions options;
    options.heightScaleFactor = 2.0;
    TaskPointImporter task(nullptr, m_input, m_project, 1, Tvl::Math::CRSDef(), options, {});
    // Set before run, so the task finds the cancel at its first check. The hull file must then not
    // exist at all.
    std::atomic<bool> cancel { true };
    std::atomic<int> progress { -1 };
    task.run(&cancel, nullptr, &progress);
    EXPECT_FALSE(task.completed());
    EXPECT_NE(progress.load(), 100);
    EXPECT_FALSE(QFileInfo::exists(m_project + QStringLiteral("/line1.hull")));
}

} // namespace

namespace {

// Gives an empty array both for an empty file and for one that cannot be opened, so callers check
// for emptiness before they compare two results.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Imports each of the inputs into the folder, all at once when together.
void importAll(const QStringList &inputs, const QString &project, bool together)
{
    Tvl::Util::IOAccess mutex;
    // Captures the project and the mutex by reference, which holds because the threads are joined
    // before importAll returns. Each call builds its own task; the mutex is the one object the
    // tasks of a batch share here.
    auto importOne = [&](const QString &input) {
        TaskPointImporter task(
            nullptr, input, project, 1, Tvl::Math::CRSDef(), PointImportOptions(), {});
        task.run(nullptr, &mutex, nullptr);
        EXPECT_TRUE(task.completed()) << input.toStdString();
    };
    std::vector<std::thread> threads;
    for (const QString &input : inputs) {
        if (together)
            threads.emplace_back(importOne, input);
        else
            importOne(input);
    }
    for (std::thread &thread : threads)
        thread.join();
}

} // namespace

// The files of a neutral import are the input's copy and its products, the same whether the
// other files of the batch are imported beside it or not.
TEST_F(TaskPointImporterTest, NeutralImportsSideBySideWriteWhatEachWritesAlone)
{
    const QString sources = m_dir.filePath(QStringLiteral("sources"));
    ASSERT_TRUE(QDir().mkpath(sources));
    QStringList inputs;
    for (int i = 0; i < 6; ++i) {
        // Different names for the same content, so that the products of the six imports do not
        // overwrite each other in the shared project folder.
        inputs << sources + QStringLiteral("/line%1.tvlres").arg(i);
        ASSERT_TRUE(QFile::copy(m_input, inputs.back()));
    }
    const QString alone = m_dir.filePath(QStringLiteral("alone"));
    const QString together = m_dir.filePath(QStringLiteral("together"));
    ASSERT_TRUE(QDir().mkpath(alone));
    ASSERT_TRUE(QDir().mkpath(together));
    importAll(inputs, alone, false);
    importAll(inputs, together, true);
    const QByteArray input = fileBytes(m_input);
    ASSERT_FALSE(input.isEmpty());
    for (int i = 0; i < 6; ++i) {
        const QString name = QStringLiteral("/line%1.").arg(i);
        // With neutral options the result file equals the input byte for byte, including the ping
        // without beams that a height factor of 2 drops.
        EXPECT_EQ(fileBytes(together + name + QStringLiteral("tvlres")), input) << i;
        for (const char *extension : { "hull", "spatial", "track", "filegrid" }) {
            const QByteArray expected = fileBytes(alone + name + QLatin1String(extension));
            EXPECT_FALSE(expected.isEmpty()) << i << extension;
            EXPECT_EQ(fileBytes(together + name + QLatin1String(extension)), expected)
                << i << extension;
        }
    }
    // Catches additional files, such as a temporary one left behind, which the comparison by name
    // would miss.
    EXPECT_EQ(
        QDir(together).entryList(QDir::Files).size(), QDir(alone).entryList(QDir::Files).size());
}
