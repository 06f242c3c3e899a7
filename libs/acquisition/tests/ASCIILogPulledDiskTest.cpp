#include "acquisition/output/ASCIILogWriter.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/RawDataStatus.h"
#include "acquisition/output/ASCIILogWriterSetup.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "testing/ExfatDisk.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <unistd.h>

using namespace Tvl::OrvixShared;
using Tvl::Decode::Fmt::FieldDef;
using Tvl::Decode::Fmt::FormatDef;
using Tvl::Decode::Fmt::StreamDef;

namespace {

// What a pulled disk may lose: a sync's interval and the time a sync takes.
constexpr int lostAtMostMs = 2000;
constexpr int lineEveryMs = 10;

StreamDef timeStream()
{
    FormatDef format;
    format.Description = QStringLiteral("Time");
    format.Separator = QStringLiteral(",");
    format.fields = { FieldDef(508, QStringLiteral("HH:mm:ss.zzz")) };
    StreamDef stream;
    stream.setFormat(format);
    stream.setIds({ QString() });
    return stream;
}

} // namespace

// A log sent to a device has nothing to sync: its lines are not reported as lost.
TEST(ASCIILogPulledDiskTest, ALogSentToADeviceIsNotAFailedSync)
{
    QTemporaryDir folder;
    ASCIILogWriterSetup setup;
    setup.Mode = ASCIILogWriterSetup::ModeSingleFile;
    setup.LogOnlyWhenRecording = false;
    setup.WriteHeader = false;
    setup.UserDefFile = QStringLiteral("/dev/null");
    setup.streamDefs = { timeStream() };
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    Tvl::SurveyConfig::Vehicle vessel;
    vessel.setId(1);
    configuration.vehicles.append(vessel);
    ASCIILogWriter writer;
    auto status = std::make_shared<RawDataStatus>();
    status->online = true;
    writer.processMessage(OrvixMessage(1, status));
    writer.setSetup(setup, configuration, folder.path());
    ASSERT_TRUE(writer.isFileOpen());
    writer.writeData(0, "12:00:00.000\r\n", 0.0);
    writer.flush();
    writer.closeFile();
    EXPECT_TRUE(writer.errorText().isEmpty()) << writer.errorText().toStdString();
    EXPECT_EQ(0, writer.lostLineCount());
}

// An ASCII log on a disk that goes away keeps every line but those of its last seconds.
TEST(ASCIILogPulledDiskTest, EveryLineUpToTheLastSecondsBeforeThePullReadsBack)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "an exFAT disk through FUSE needs root";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Tvl::Testing::ExfatDisk disk(folder.path());
    if (!disk.mounted())
        GTEST_SKIP() << "no exFAT disk through FUSE here (exfatprogs, exfat-fuse, loop devices)";
    ASCIILogWriterSetup setup;
    setup.Mode = ASCIILogWriterSetup::ModeSingleFile;
    setup.LogOnlyWhenRecording = false;
    setup.WriteHeader = false;
    setup.UserDefFile = disk.path() + QStringLiteral("/line.log");
    setup.streamDefs = { timeStream() };
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    Tvl::SurveyConfig::Vehicle vessel;
    vessel.setId(1);
    configuration.vehicles.append(vessel);

    std::vector<qint64> writtenAtMs;
    QElapsedTimer clock;
    clock.start();
    qint64 pulledAtMs = 0;
    {
        ASCIILogWriter writer;
        auto status = std::make_shared<RawDataStatus>();
        status->online = true;
        writer.processMessage(OrvixMessage(1, status));
        writer.setSetup(setup, configuration, folder.path());
        ASSERT_TRUE(writer.isFileOpen());
        const auto lines = [&](int ms) {
            QElapsedTimer span;
            span.start();
            while (span.elapsed() < ms) {
                writer.writeData(0, QByteArray::number(qint64(writtenAtMs.size())) + "\r\n", 0.0);
                writtenAtMs.push_back(clock.elapsed());
                QCoreApplication::processEvents(QEventLoop::AllEvents, lineEveryMs);
                QThread::msleep(lineEveryMs);
            }
        };
        lines(4000);
        pulledAtMs = clock.elapsed();
        ASSERT_TRUE(disk.pull());
        lines(2500);
        EXPECT_FALSE(writer.errorText().isEmpty()) << "the lost log was not reported";
    }
    ASSERT_TRUE(disk.bringBack());

    qint64 kept = -1;
    for (std::size_t i = 0; i < writtenAtMs.size(); ++i)
        if (writtenAtMs[i] < pulledAtMs - lostAtMostMs)
            kept = qint64(i);
    ASSERT_GT(kept, 100);
    QFile file(setup.UserDefFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The test's numbered lines, between the stream's own time lines.
    QList<QByteArray> read;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (!line.contains(':'))
            read.append(line);
    ASSERT_GT(qint64(read.size()), kept) << "lines up to " << kept << " were written "
                                         << lostAtMostMs << " ms or more before the pull";
    for (qint64 i = 0; i <= kept; ++i)
        ASSERT_EQ(QByteArray::number(i) + "\r", read[int(i)]) << i;
}
