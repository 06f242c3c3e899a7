/*
 * Runs ExportJob and runExport over small raw files and checks output names, output bytes, file
 * order, progress, cancelling and reported errors. The fixture writes the inputs to a temporary
 * folder; a RecordingExporter puts the packets' payloads into the output and notes its calls in
 * the fixture's log, which the tests read after the run. The expected sequence is one prepare, a
 * begin and end pair for each input that is started, and one finish, which comes even after a
 * cancel or an output that could not be opened. Problems come back as texts in the result's
 * errors.
 */
#include "ExportTestSupport.h"

#include "export/ExportJob.h"
#include "export/ExportRun.h"

#include "decode/tvlraw/ReaderTvlRaw.h"
#include "surveyconfig/Creator.h"
#include "testing/ChangedWhileReadText.h"
#include "util/IProgress.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

using namespace GenericExport;
using ExportTest::RecordedPacket;
using ExportTest::RecordingExporter;

namespace {

// Passes each percentage to a callback and keeps it for later checks. The callback's answer
// becomes the return value of setProgress, where true stops the run; isCancelled stays false, so
// cancelling works through that return value alone.
class CallbackProgress : public Tvl::Util::IProgress
{
public:
    explicit CallbackProgress(std::function<bool(int)> answer)
        : m_answer(std::move(answer))
    { }
    bool setProgress(int percent) override
    {
        percents.push_back(percent);
        return m_answer(percent);
    }
    bool isCancelled() override { return false; }
    std::vector<int> percents;

private:
    std::function<bool(int)> m_answer;
};

// Holds the folders, the configuration and a log that outlives the job of a test. The exporter
// writes to this log, so a test can read the calls although the job owns the exporter.
class ExportRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        configuration = Tvl::SurveyConfig::Creator().createConfiguration("Vessel");
        out = folder.filePath("out");
        // Has to exist before the run, which reports an output in a missing folder as an error.
        QDir().mkpath(out);
    }

    // Raw files in time order, each with two packets.
    QStringList rawFiles(int count)
    {
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            const QString path = folder.filePath(QStringLiteral("Line_%1.tvlraw").arg(i + 1, 3, 10, QChar('0')));
            // The starts lie 100 s apart and the packets within the first 2 s, so the files do not
            // overlap. For i = 1 the file is Line_002.tvlraw, starting at 1700000100.0 with
            // packets at 1700000101.0 and 1700000102.0.
            const double start = 1700000000.0 + 100.0 * i;
            const std::vector<RecordedPacket> packets { { 1, 0, 0, start + 1.0, QByteArray("abc") },
                { 1, 0, 0, start + 2.0, QByteArray("defg") } };
            EXPECT_TRUE(ExportTest::writeRawFile(path, start, configuration, packets));
            paths << path;
        }
        return paths;
    }

    ExportSettings settingsFor(const QStringList &inputs, bool single) const
    {
        ExportSettings settings;
        settings.InputFiles = inputs;
        settings.ExportToSingleFile = single;
        // ExportPath names the output file in single-file mode and the output folder otherwise.
        settings.ExportPath = single ? out + "/all.S7K" : out;
        return settings;
    }

    QTemporaryDir folder;
    QString out;
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    RecordingExporter::Log log;
};

} // namespace

TEST_F(ExportRunTest, PerFileOutputsAreNamedAfterTheInputs)
{
    ExportSettings settings;
    settings.ExportFormatID = ExportSettings::FormatS7K;
    settings.ExportPath = "E:/out";
    const ExportJob job(settings);
    EXPECT_EQ(job.outputFileName("D:/data/Line_001.tvlraw"), "E:/out/Line_001.S7K");
    // Just the last suffix is replaced, so a dot inside the name survives.
    EXPECT_EQ(job.outputFileName("D:/data/a.b.tvlraw"), "E:/out/a.b.S7K");
}

TEST_F(ExportRunTest, PerFileModeWritesOneOutputPerInput)
{
    const QStringList inputs = rawFiles(2);
    ExportJob job(settingsFor(inputs, false), std::make_unique<RecordingExporter>(log));
    EXPECT_TRUE(job.existingOutputFiles().isEmpty());
    const ExportResult result = runExport(job, nullptr);
    EXPECT_TRUE(result.errors.isEmpty()) << result.errors.join("; ").toStdString();
    EXPECT_EQ(result.exportedRecords, 4);
    EXPECT_FALSE(result.cancelled);
    QFile first(out + "/Line_001.S7K");
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), QByteArray("abcdefg"));
    EXPECT_EQ(job.existingOutputFiles(), (QStringList { "Line_001.S7K", "Line_002.S7K" }));
}

TEST_F(ExportRunTest, SingleFileModePreparesOnceAndEnclosesEveryFile)
{
    const QStringList inputs = rawFiles(3);
    ExportJob job(settingsFor(inputs, true), std::make_unique<RecordingExporter>(log));
    const ExportResult result = runExport(job, nullptr);
    EXPECT_TRUE(result.errors.isEmpty()) << result.errors.join("; ").toStdString();
    EXPECT_EQ(log.calls,
        (QStringList { "prepare", "begin0", "end0", "begin1", "end1", "begin2", "end2", "finish" }));
    QFile all(out + "/all.S7K");
    ASSERT_TRUE(all.open(QIODevice::ReadOnly));
    EXPECT_EQ(all.readAll(), QByteArray("abcdefgabcdefgabcdefg"));
    EXPECT_EQ(job.existingOutputFiles(), QStringList { "all.S7K" });
}

TEST_F(ExportRunTest, CancellingInTheSecondFileEndsItAndOpensNoOther)
{
    const QStringList inputs = rawFiles(4);
    ExportJob job(settingsFor(inputs, false), std::make_unique<RecordingExporter>(log));
    // currentFile counts from 0, so the answer turns to true at the first progress report made
    // during the second file.
    CallbackProgress progress([this](int) { return log.currentFile == 1; });
    const ExportResult result = runExport(job, &progress);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(log.beginIndexes, (std::vector<int> { 0, 1 }));
    // The interrupted file still gets its end call, and its output stays on disk.
    EXPECT_EQ(log.endIndexes, (std::vector<int> { 0, 1 }));
    EXPECT_EQ(log.finishCount, 1);
    EXPECT_TRUE(QFile::exists(out + "/Line_002.S7K"));
    EXPECT_FALSE(QFile::exists(out + "/Line_003.S7K"));
    // Percent of the whole run: the second file counts from 25.
    ASSERT_FALSE(progress.percents.empty());
    // Four inputs share the 100 percent, 25 each, so file index 1 covers 25 to 50.
    EXPECT_GE(progress.percents.back(), 25);
    EXPECT_LE(progress.percents.back(), 50);
}

TEST_F(ExportRunTest, AnInputThatCannotBeOpenedIsReportedAndCounted)
{
    QStringList inputs = rawFiles(2);
    inputs.prepend(folder.filePath("missing.tvlraw"));
    ExportJob job(settingsFor(inputs, false), std::make_unique<RecordingExporter>(log));
    const ExportResult result = runExport(job, nullptr);
    ASSERT_EQ(result.errors.size(), 1);
    EXPECT_EQ(result.errors.first(), "Failed to open missing.tvlraw");
    EXPECT_EQ(log.calls.first(), "prepare");
    // The missing input keeps index 0 without a begin call, so the two readable files are numbered
    // 1 and 2.
    EXPECT_EQ(log.beginIndexes, (std::vector<int> { 1, 2 }));
}

// A raw file past the size from which it is mapped, cut by another program where a packet
// starts while it is exported: the packets before the cut are exported, and the export's
// errors name the file and the byte from which it was not read.
TEST_F(ExportRunTest, AFileCutWhileExportedIsNamed)
{
    const QString path = folder.filePath(QStringLiteral("Line_001.tvlraw"));
    const QByteArray payload(65536, 'p');
    // A record takes 30 bytes besides its payload, so 65566 bytes here. The division below rounds
    // down, and 16 more records lift the file above mapThreshold. The count has to stay above
    // 1000, since the cut removes that many records.
    const qint64 recordSize = 30 + payload.size();
    const int count = int(Tvl::Decode::ReaderTvlRaw::mapThreshold / recordSize) + 16;
    std::vector<RecordedPacket> packets;
    for (int i = 0; i < count; ++i)
        packets.push_back({ 1, 0, 0, 1700000001.0 + 0.01 * i, payload });
    ASSERT_TRUE(ExportTest::writeRawFile(path, 1700000000.0, configuration, packets));
    // The packets come last: the 1001st from the end starts there.
    const qint64 cut = QFileInfo(path).size() - 1000 * recordSize;
    ExportJob job(settingsFor({ path }, false), std::make_unique<RecordingExporter>(log));
    // The first report cuts the file while the run is reading it; later ones find it no longer
    // than cut and leave it alone. The answer is false throughout, so the run ends because of the
    // cut and not as cancelled.
    CallbackProgress progress([&](int) {
        if (QFileInfo(path).size() > cut) {
            EXPECT_TRUE(QFile::resize(path, cut));
        }
        return false;
    });
    const ExportResult result = runExport(job, &progress);
    // Fails if no progress report came and the file kept its full size, in which case the checks
    // below would prove nothing about a cut.
    ASSERT_EQ(QFileInfo(path).size(), cut);
    EXPECT_EQ(log.packets, count - 1000);
    EXPECT_EQ(
        result.errors, QStringList { Tvl::Testing::changedWhileReadText(path, "records", cut) });
}

TEST_F(ExportRunTest, FilesAreExportedInStartTimeOrder)
{
    QStringList inputs = rawFiles(3);
    std::reverse(inputs.begin(), inputs.end());
    ExportJob job(settingsFor(inputs, false), std::make_unique<RecordingExporter>(log));
    runExport(job, nullptr);
    EXPECT_TRUE(job.settings().InputFiles.first().endsWith("Line_001.tvlraw"));
    EXPECT_TRUE(job.settings().InputFiles.last().endsWith("Line_003.tvlraw"));
}

TEST_F(ExportRunTest, AnUnknownFormatIsAnError)
{
    ExportSettings settings = settingsFor(rawFiles(1), false);
    settings.ExportFormatID = 42;
    ExportJob job(settings);
    // No exporter is made for this ID, and the run has to answer the null pointer with an error.
    EXPECT_EQ(job.exporter(), nullptr);
    const ExportResult result = runExport(job, nullptr);
    EXPECT_EQ(result.exportedRecords, 0);
    EXPECT_EQ(result.errors, QStringList { "Unknown export format" });
}

TEST_F(ExportRunTest, AnOutputThatCannotBeOpenedIsReported)
{
    ExportSettings settings = settingsFor(rawFiles(1), true);
    settings.ExportPath = folder.filePath("no/such/folder/all.S7K");
    ExportJob job(settings, std::make_unique<RecordingExporter>(log));
    const ExportResult result = runExport(job, nullptr);
    EXPECT_EQ(result.errors, QStringList { "Failed to open output file 'all.S7K'" });
    EXPECT_EQ(result.exportedRecords, 0);
    // No input is started when the output cannot be opened, but finish is still called once.
    EXPECT_TRUE(log.beginIndexes.empty());
    EXPECT_EQ(log.finishCount, 1);
}

TEST_F(ExportRunTest, AFullDiskIsReportedOncePerFile)
{
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    ExportSettings settings = settingsFor(rawFiles(2), true);
    // On Linux this device can be opened, but writing to it fails as on a full disk. Both inputs
    // go to the one output, and the failure is expected once, not once for each input or packet.
    settings.ExportPath = "/dev/full";
    ExportJob job(settings, std::make_unique<RecordingExporter>(log));
    const ExportResult result = runExport(job, nullptr);
    EXPECT_EQ(result.errors, QStringList { "Failed to write output file 'full'" });
}

TEST_F(ExportRunTest, RunInAndOutAreForcedByTheExporterThatNeedsThem)
{
    ExportSettings settings;
    settings.ExportFormatID = ExportSettings::FormatXTF;
    // The flag is already forced when the job is constructed, so no run is needed to see it.
    EXPECT_TRUE(ExportJob(settings).settings().IncludeRunInOut);
    settings.ExportFormatID = ExportSettings::FormatOdomDSO;
    EXPECT_TRUE(ExportJob(settings).settings().IncludeRunInOut);
    settings.ExportFormatID = ExportSettings::FormatS7K;
    EXPECT_FALSE(ExportJob(settings).settings().IncludeRunInOut);
}

TEST(ExportResultFileTest, TheResultFileLiesBesideTheRawFile)
{
    EXPECT_EQ(resultFileName("/data/day1/Line.7.tvlraw"), "/data/day1/Line.7.tvlres");
}

namespace {

// A recording exporter that asks for the packets decoded.
class DecodingExporter : public RecordingExporter
{
public:
    using RecordingExporter::RecordingExporter;
    bool wantsDecodedItems() const override { return true; }
};

} // namespace

// A decoded export names a file whose ping-sized packets no decoder could read.
TEST_F(ExportRunTest, UndecodedPingSizedPacketsAreReported)
{
    const QString path = folder.filePath(QStringLiteral("Line_009.tvlraw"));
    // The 3-byte packet is too small to count as a possible ping; the 2000-byte one counts. The
    // kinds in the message come from the third field and cover both packets, so it speaks of 1
    // record but names two kinds.
    const std::vector<RecordedPacket> packets { { 1, 0, 0, 1700000001.0, QByteArray("abc") },
        { 2, 0, 153, 1700000002.0, QByteArray(2000, '\x07') } };
    ASSERT_TRUE(ExportTest::writeRawFile(path, 1700000000.0, configuration, packets));
    ExportJob job(settingsFor({ path }, false), std::make_unique<DecodingExporter>(log));
    const ExportResult result = runExport(job, nullptr);
    EXPECT_EQ(result.errors,
        QStringList { "Line_009.tvlraw gave no ping: 1 records that could hold pings were not "
                      "decoded (kind 0: 1, kind 153: 1)" });
}
