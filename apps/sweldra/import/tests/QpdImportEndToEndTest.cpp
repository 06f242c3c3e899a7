/*
 * Runs the real converter program on one readable and one unreadable QPD file and reads the result
 * back. The readable file is built as a fixture and written as JSON, which the simulated kit,
 * chosen through an environment variable, takes as a QPD file. The preprocessor then converts
 * both, and the path list must keep just the good one, with the times, numbers and heights of its
 * pings intact.
 */
#include "import/PointImporterPreProcessor.h"
#include "import/QPDEntry.h"

#include "WriterFixtures.h"

#include "data/results/PingResult.h"
#include "platform/qpd_sdk/QpdFixture.h"
#include "platform/qpd_sdk/QpdKit.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using Tvl::Platform::QpdFixture;
using Tvl::Platform::QpdPing;

// The converter program beside the tests, with the simulated QPD kit, as an import runs it.
TEST(QpdImportEndToEndTest, AQpdFileLandsAsAResultFileAndABrokenOneIsLeftOut)
{
    ASSERT_TRUE(QFileInfo::exists(PointImporterPreProcessor::converterProgram()))
        << PointImporterPreProcessor::converterProgram().toStdString();
    // Set before the conversion, because a child process gets its environment when it starts; it
    // is removed again at the end so that later tests do not see it.
    qputenv(Tvl::Platform::qpdKitVariable, "simulated");
    QTemporaryDir dir;
    QpdFixture fixture;
    fixture.systems.push_back({ 2, "Echo 200kHz", 1 });
    for (int i = 0; i < 3; ++i) {
        QpdPing ping;
        ping.systemId = 2;
        ping.seconds = 3506716800.0 + 1.7e9 + i; // 1858-based: moved to 1970
        ping.id = 40 + i;
        ping.xyzValidated[0] = 500000.0 + i;
        ping.xyzValidated[1] = 6000000.0;
        ping.footprints.push_back({ 500000.0 + i, 6000000.0, -12.0 - i, 0.0f, 0 });
        fixture.pings.push_back(ping);
    }
    const QString good = dir.filePath("line1.qpd");
    const QString broken = dir.filePath("line2.qpd");
    {
        // The scope closes both files, and so flushes them, before the converter reads them.
        QFile file(good);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(fixture.toJson());
        QFile other(broken);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("not a QPD file");
    }
    const QString project = dir.filePath("project");
    ASSERT_TRUE(QDir().mkpath(project));

    PointImporterPreProcessor pre(project);
    ASSERT_TRUE(pre.addFile(good));
    ASSERT_TRUE(pre.addFile(broken));
    EXPECT_EQ(pre.convertQpdFiles(nullptr), PointImporterPreProcessor::SomeFailed);
    QStringList paths { good, broken };
    EXPECT_EQ(pre.applyResults(paths), 1);
    ASSERT_EQ(paths, QStringList { project + "/line1.qpd.tvlres" });
    EXPECT_EQ(pre.entry(1).exitCode(), 254);

    const auto pings = WriterFixtures::readResultFile(paths[0]);
    ASSERT_EQ(pings.size(), 3u);
    // Taking off the 3506716800 s between the two epochs leaves 1.7e9 for ping 0. Ping 2 has the
    // number 40 + 2 = 42, and ping 1 the height -12 - 1 = -13.
    EXPECT_DOUBLE_EQ(pings[0].time, 1.7e9);
    EXPECT_EQ(pings[2].pingNumber, 42);
    ASSERT_EQ(pings[1].beams.size(), 1u);
    EXPECT_NEAR(pings[1].beams[0].height, -13.0, 1e-6);
    EXPECT_EQ(pings[1].systemId, 2);
    qunsetenv(Tvl::Platform::qpdKitVariable);
}
