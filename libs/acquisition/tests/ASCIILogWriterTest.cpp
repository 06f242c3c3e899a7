/*
 * Exercises how ASCIILogWriter names its log file, when it opens, appends to, empties and closes
 * that file, and how it accounts for lines it cannot store. A typical writer test sends an online
 * rawStatus(), hands over a setup, one vehicle and a temporary folder through setSetup(), passes
 * lines to writeData() and compares the file's bytes with the header and those lines. In
 * follow-logging mode a loggerStatus() message must also name the raw file before a log opens. The
 * setup tests cover storage in QSettings and in a settings map, and which changed members mean
 * another file.
 */
#include "acquisition/output/ASCIILogWriter.h"

#include "OutputTestItems.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/RawDataStatus.h"
#include "acquisition/output/ASCIILogWriterSetup.h"
#include "data/results/LoggerStatus.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "testing/FakedClock.h"
#include "testing/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

using namespace Tvl::OrvixShared;
using Tvl::Decode::Fmt::FieldDef;
using Tvl::Decode::Fmt::FormatDef;
using Tvl::Decode::Fmt::StreamDef;

namespace {

// Tells the writer whether raw data is online. The tests send the online form before expecting a
// file, and the offline form closes one that is open.
OrvixMessage rawStatus(bool online)
{
    auto status = std::make_shared<RawDataStatus>();
    status->online = online;
    status->time = 1.0;
    return OrvixMessage(1, status);
}

// In the follow-logging test, state 1 opens the log beside rawFile, state 2 keeps it open but
// drops the lines, and state 0 closes it and ends the recording.
OrvixMessage loggerStatus(qint32 state, const QString &rawFile = QString())
{
    auto status = std::make_shared<Tvl::Data::LoggerStatus>();
    status->state = state;
    status->firstFilePath = rawFile;
    return OrvixMessage(1, status);
}

// A time-of-day stream: complete, one id per field.
StreamDef timeStream()
{
    // Description and field format together give the header text the tests expect: "Time" and
    // "HH:mm:ss.zzz" become "#<Time> HH:mm:ss.zzz".
    FormatDef format;
    format.Description = QStringLiteral("Time");
    format.Separator = QStringLiteral(",");
    format.fields = { FieldDef(508, QStringLiteral("HH:mm:ss.zzz")) };
    StreamDef stream;
    stream.setFormat(format);
    // The single id is an empty string, but it must be there: the list needs one entry per field
    // for the stream to count as complete, and without a complete active stream no file opens.
    stream.setIds({ QString() });
    return stream;
}

Tvl::SurveyConfig::SurveyConfiguration oneVehicle()
{
    Tvl::SurveyConfig::SurveyConfiguration doc;
    Tvl::SurveyConfig::Vehicle vessel;
    vessel.setId(1);
    doc.vehicles.append(vessel);
    return doc;
}

// A file that cannot be opened yields the marker "<missing>" instead of an empty array, so a
// comparison can tell an absent file from an empty one.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Must stay in step with timeStream(): a change to its description or format changes this line,
// and with it the expected bytes in the tests below.
const QByteArray header = "#<Time> HH:mm:ss.zzz\r\n";

} // namespace

TEST(ASCIILogWriterTest, PeriodFileNames)
{
    ASCIILogWriterSetup setup;
    setup.Mode = ASCIILogWriterSetup::ModePeriodBased;
    const QString folder = QStringLiteral("/data/logs");
    // 2023-06-05 12:00:00 UTC, local time two hours ahead.
    const double noonUtc = 1685966400.0;
    // The last argument is the number of seconds to add to local time to reach UTC, so -7200 turns
    // 12:00 UTC into 14:00 local time.
    EXPECT_EQ(ASCIILogWriter::periodFileName(setup, folder, noonUtc, -7200),
        QStringLiteral("/data/logs/Log_20230605_1400.log"));
    // One second short of two hours later is 15:59:59 local time. The name carries the start of
    // the hour, 1500, because the time is rounded down to the period and not to the nearest one.
    EXPECT_EQ(ASCIILogWriter::periodFileName(setup, folder, noonUtc + 7199.0, -7200),
        QStringLiteral("/data/logs/Log_20230605_1500.log"));
    // With UTC chosen, the offset of -7200 must have no effect. 13:59:59 UTC rounded down to a
    // period of 86400 s is midnight of the same day, and the date format then leaves only
    // 2023-06-05.
    setup.periodBased.PeriodBasedUseUTC = true;
    setup.periodBased.PeriodBasedTimePeriod = 86400;
    setup.periodBased.PeriodBasedFilenamePrefix = QStringLiteral("Day_");
    setup.periodBased.PeriodBasedDateTimeFormat = QStringLiteral("yyyy-MM-dd");
    EXPECT_EQ(ASCIILogWriter::periodFileName(setup, folder, noonUtc + 7199.0, -7200),
        QStringLiteral("/data/logs/Day_2023-06-05.log"));
}

// Run as the child of the test below: the hourly file in local time opened now.
TEST(ASCIILogWriterTest, LocalPeriodFileChild)
{
    // In an ordinary run of the whole suite the clock is not faked and nobody reads the printed
    // name, so the test skips itself.
    if (!Tvl::Testing::runsAsFakedClockChild())
        GTEST_SKIP() << "runs only as the child of LocalPeriodFilesAreNamedInTheZonesTimeNow";
    QTemporaryDir folder;
    ASCIILogWriterSetup setup;
    setup.Mode = ASCIILogWriterSetup::ModePeriodBased;
    setup.LogOnlyWhenRecording = false;
    setup.streamDefs = { timeStream() };
    ASCIILogWriter writer;
    // The online status comes first, so that setSetup() can open the file at once and fileName()
    // already holds the name to print.
    writer.processMessage(rawStatus(true));
    writer.setSetup(setup, oneVehicle(), folder.path());
    // The parent test finds this text with the pattern "file=(\S+)", so the prefix and the absence
    // of spaces in the name are part of the agreement between the two tests.
    std::printf("file=%s\n", qPrintable(QFileInfo(writer.fileName()).fileName()));
    std::fflush(stdout);
}

// Hourly files in local time are named by the hour the zone is in now, also in the hours after
// a change of daylight saving time and in zones with half-hour and 45-minute offsets.
TEST(ASCIILogWriterTest, LocalPeriodFilesAreNamedInTheZonesTimeNow)
{
    // The first argument names the child test and has to follow any renaming of it. The callback
    // compares the name the child printed with one built from the zone's own date, so at 14:35 on
    // 5 June 2023 the zone expects Log_20230605_1400.log.
    Tvl::Testing::atEachZoneChange(QStringLiteral("ASCIILogWriterTest.LocalPeriodFileChild"),
        QStringLiteral("file=(\\S+)"),
        [](const Tvl::Testing::ZoneInstant &instant, const QRegularExpressionMatch &file) {
            const QString hour = Tvl::Testing::zoneinfoDate(
                QString::fromLatin1(instant.zone), instant.seconds, QStringLiteral("+%Y%m%d_%H00"));
            EXPECT_EQ(file.captured(1).toStdString(), ("Log_" + hour + ".log").toStdString());
        });
}

TEST(ASCIILogWriterTest, SingleFileAppendsAndWritesTheHeaderOnlyWhenNew)
{
    QTemporaryDir folder;
    ASCIILogWriterSetup setup;
    setup.Mode = ASCIILogWriterSetup::ModeSingleFile;
    setup.LogOnlyWhenRecording = false;
    setup.streamDefs = { timeStream() };
    // UserDefFile stays empty in this test, so the writer falls back to its standard name in the
    // folder given to setSetup().
    const QString path = QDir(folder.path()).filePath(QStringLiteral("OrvixASCII.log"));
    // Each pass has a writer of its own, which is destroyed before the next one starts. The second
    // writer therefore meets an existing file with content and must add "two" without a second
    // header.
    for (const QByteArray &line : { QByteArray("one\r\n"), QByteArray("two\r\n") }) {
        ASCIILogWriter writer;
        writer.processMessage(rawStatus(true));
        writer.setSetup(setup, oneVehicle(), folder.path());
        ASSERT_TRUE(writer.isFileOpen());
        EXPECT_EQ(writer.fileName(), path);
        writer.writeData(0, line, 0.0);
    }
    EXPECT_EQ(contents(path), header + "one\r\ntwo\r\n");
}

TEST(ASCIILogWriterTest, FollowLoggingKeepsTheLinesOfTheRecordingWhenReopened)
{
    QTemporaryDir folder;
    const QString raw = QDir(folder.path()).filePath(QStringLiteral("Line_007.tvlraw"));
    const QString log = QDir(folder.path()).filePath(QStringLiteral("Line_007.log"));
    // Leftover content under the name the log will get: the first recording has to replace it,
    // which the later comparison with header and lines alone proves.
    QFile old(log);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("from an earlier day\r\n");
    old.close();

    ASCIILogWriterSetup setup;
    setup.Mode = ASCIILogWriterSetup::ModeFollowLogging;
    setup.streamDefs = { timeStream() };
    ASCIILogWriter writer;
    writer.setSetup(setup, oneVehicle(), folder.path());
    writer.processMessage(rawStatus(true));
    // Being online is not enough in this mode, because the log's name comes from the raw file and
    // no logger status has named one yet.
    EXPECT_FALSE(writer.isFileOpen());
    writer.processMessage(loggerStatus(1, raw));
    ASSERT_TRUE(writer.isFileOpen());
    // The log takes the raw file's folder and base name and swaps the extension, Line_007.tvlraw
    // giving Line_007.log.
    EXPECT_EQ(writer.fileName(), log);
    writer.writeData(0, "a\r\n", 0.0);

    // A pause leaves the file open, but the line written during it must not turn up in the file,
    // as the comparison after flush() shows.
    writer.processMessage(loggerStatus(2, raw));
    EXPECT_TRUE(writer.isFileOpen());
    writer.writeData(0, "paused\r\n", 0.0);

    // Offline and online again within the same recording.
    writer.processMessage(rawStatus(false));
    EXPECT_FALSE(writer.isFileOpen());
    writer.processMessage(rawStatus(true));
    writer.processMessage(loggerStatus(1, raw));
    ASSERT_TRUE(writer.isFileOpen());
    writer.writeData(0, "b\r\n", 0.0);
    // The file is still open here, so its buffered lines have to be pushed out before contents()
    // reads it through a second handle. Line "b" follows "a" with no new header, since the raw
    // file name is that of the recording already begun.
    writer.flush();
    EXPECT_EQ(contents(log), header + "a\r\nb\r\n");

    // A new recording of the same name starts the file empty.
    writer.processMessage(loggerStatus(0, raw));
    // State 0 is what separates this case from the offline one above: it ends the recording, so
    // the same raw file name in the next state 1 counts as a new recording and "a" and "b" are
    // gone.
    EXPECT_FALSE(writer.isFileOpen());
    writer.processMessage(loggerStatus(1, raw));
    writer.writeData(0, "c\r\n", 0.0);
    writer.closeFile();
    EXPECT_EQ(contents(log), header + "c\r\n");
}

TEST(ASCIILogWriterTest, NothingIsOpenWithoutACompleteActiveStreamOrWhileNotUsed)
{
    QTemporaryDir folder;
    ASCIILogWriterSetup setup;
    setup.Mode = ASCIILogWriterSetup::ModeSingleFile;
    StreamDef inactive = timeStream();
    // The stream is still complete and only switched off, so this shows that completeness alone
    // does not open a file.
    inactive.setActive(false);
    setup.streamDefs = { inactive };
    ASCIILogWriter writer;
    writer.processMessage(rawStatus(true));
    writer.setSetup(setup, oneVehicle(), folder.path());
    EXPECT_FALSE(writer.isFileOpen());
    setup.streamDefs = { timeStream() };
    setup.Mode = ASCIILogWriterSetup::ModeNotUsed;
    // applySetup() changes the setup alone and goes on with the vehicle and folder from the
    // earlier setSetup(). It takes effect at once, without another status message, as the last
    // step shows when the file opens.
    writer.applySetup(setup);
    EXPECT_FALSE(writer.isFileOpen());
    setup.Mode = ASCIILogWriterSetup::ModeSingleFile;
    writer.applySetup(setup);
    EXPECT_TRUE(writer.isFileOpen());
}

TEST(ASCIILogWriterTest, AFileThatCannotBeOpenedIsReportedAndItsLinesCounted)
{
    QTemporaryDir folder;
    ASCIILogWriterSetup setup;
    setup.Mode = ASCIILogWriterSetup::ModeSingleFile;
    setup.LogOnlyWhenRecording = false;
    // The parent folders do not exist and the writer does not create them, which makes opening
    // fail without any need for special file permissions.
    setup.UserDefFile = QDir(folder.path()).filePath(QStringLiteral("missing/folder/x.log"));
    setup.streamDefs = { timeStream() };
    ASCIILogWriter writer;
    writer.processMessage(rawStatus(true));
    writer.setSetup(setup, oneVehicle(), folder.path());
    EXPECT_FALSE(writer.isFileOpen());
    EXPECT_FALSE(writer.errorText().isEmpty());
    writer.writeData(0, "lost\r\n", 0.0);
    writer.writeData(0, "lost\r\n", 0.0);
    // Lines handed over while the file failed to open are counted one by one, so two calls give 2.
    EXPECT_EQ(writer.lostLineCount(), 2);

    // An empty user-defined name leads back to the standard file in the folder, and a successful
    // open also clears the earlier error text.
    setup.UserDefFile.clear();
    writer.applySetup(setup);
    EXPECT_TRUE(writer.isFileOpen());
    EXPECT_TRUE(writer.errorText().isEmpty());
}

// On a full disk each line is in the file whole or counted as lost, and the failure is told.
TEST(ASCIILogWriterTest, OnAFullDiskEveryLineNotInTheFileIsCountedLost)
{
    QTemporaryDir folder;
    Tvl::Testing::FullDisk disk(folder.filePath(QStringLiteral("disk")));
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    ASCIILogWriterSetup setup;
    setup.Mode = ASCIILogWriterSetup::ModeSingleFile;
    setup.LogOnlyWhenRecording = false;
    setup.WriteHeader = true;
    setup.UserDefFile = disk.filePath(QStringLiteral("x.log"));
    setup.streamDefs = { timeStream() };
    ASCIILogWriter writer;
    writer.processMessage(rawStatus(true));
    writer.setSetup(setup, oneVehicle(), folder.path());
    ASSERT_TRUE(writer.isFileOpen());
    // The header has to reach the disk while there is still room, because the check below expects
    // the file to begin with it.
    writer.flush();
    // The header's page takes some lines more; then nothing.
    ASSERT_TRUE(disk.leaveFree(0));
    // The amount must exceed what the header's page can still take: 1000 lines of 13 bytes are
    // 13000 bytes, while a page of 4096 bytes less the 22 header bytes holds 313 whole lines.
    constexpr int count = 1000;
    const QByteArray line = "12:00:00.00\r\n";
    for (int i = 0; i < count; ++i)
        writer.writeData(0, line, 0.0);
    // Flushing and closing come before makeRoom(), so lines still in a buffer meet the full disk
    // and must be counted as lost. With room made first they could slip into the file late.
    writer.flush();
    writer.closeFile();
    disk.makeRoom();
    EXPECT_TRUE(writer.errorText().startsWith(
        QStringLiteral("ASCII log file ") + setup.UserDefFile + QStringLiteral(" cannot be written: ")))
        << writer.errorText().toStdString();
    const QByteArray bytes = contents(setup.UserDefFile);
    ASSERT_TRUE(bytes.startsWith(header));
    const QByteArray lines = bytes.mid(header.size());
    // The division drops any remainder, so a torn line at the end makes the next comparison fail,
    // as the bytes then differ from kept whole lines. The sum after it shows that no line is both
    // stored and counted lost, or neither.
    const qint64 kept = lines.size() / line.size();
    EXPECT_EQ(lines, line.repeated(int(kept)));
    EXPECT_EQ(kept + writer.lostLineCount(), count);
}

// The two ways of reading treat a missing WriteHeader differently: load() from a stored group
// gives false, while fromSettingsMap() leaves it true. A missing period keeps 3600 s, and load()
// returns false when the group does not exist.
TEST(ASCIILogWriterSetupTest, StoredGroupWithoutWriteHeaderReadsFalse)
{
    QTemporaryDir folder;
    QSettings settings(QDir(folder.path()).filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("ASCIILogWriterSetup/Mode"), 3);
    ASCIILogWriterSetup setup;
    setup.load(settings, QStringLiteral("ASCIILogWriterSetup"));
    EXPECT_EQ(setup.Mode, 3);
    EXPECT_FALSE(setup.WriteHeader);
    EXPECT_EQ(setup.periodBased.PeriodBasedTimePeriod, 3600);

    ASCIILogWriterSetup fromMap;
    fromMap.fromSettingsMap({ { QStringLiteral("Mode"), 3 } });
    EXPECT_TRUE(fromMap.WriteHeader);
    EXPECT_FALSE(ASCIILogWriterSetup().load(settings, QStringLiteral("Other")));
}

TEST(ASCIILogWriterSetupTest, SaveAndLoadKeepEveryMember)
{
    QTemporaryDir folder;
    QSettings settings(QDir(folder.path()).filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    ASCIILogWriterSetup setup;
    // The switches and the period are set away from their defaults, such as 600 instead of 3600 s,
    // so a member that was not stored would show up as a difference after reading.
    setup.Mode = 2;
    setup.WriteHeader = false;
    setup.LogOnlyWhenRecording = false;
    setup.UserDefFile = QStringLiteral("/tmp/a.log");
    setup.periodBased.PeriodBasedUseUTC = true;
    setup.periodBased.PeriodBasedTimePeriod = 600;
    setup.streamDefs = { timeStream() };
    setup.save(settings, QStringLiteral("ASCIILogWriterSetup"));
    ASCIILogWriterSetup read;
    EXPECT_TRUE(read.load(settings, QStringLiteral("ASCIILogWriterSetup")));
    EXPECT_EQ(read, setup);
    ASCIILogWriterSetup mapped;
    EXPECT_TRUE(mapped.fromSettingsMap(setup.toSettingsMap()));
    EXPECT_EQ(mapped, setup);
}

// Only members that matter in the chosen mode count. The period is ignored in mode 2 but decides
// in mode 3, a change of mode or of LogOnlyWhenRecording counts, and other streams alone do not
// call for another file.
TEST(ASCIILogWriterSetupTest, FileNamingDiffers)
{
    ASCIILogWriterSetup single;
    single.Mode = 2;
    ASCIILogWriterSetup other = single;
    other.periodBased.PeriodBasedTimePeriod = 60;
    EXPECT_FALSE(single.fileNamingDiffers(other));
    other.LogOnlyWhenRecording = false;
    EXPECT_TRUE(single.fileNamingDiffers(other));
    ASCIILogWriterSetup period = single;
    period.Mode = 3;
    EXPECT_TRUE(single.fileNamingDiffers(period));
    ASCIILogWriterSetup period2 = period;
    period2.periodBased.PeriodBasedTimePeriod = 60;
    EXPECT_TRUE(period.fileNamingDiffers(period2));
    period2 = period;
    period2.streamDefs = { timeStream() };
    EXPECT_FALSE(period.fileNamingDiffers(period2));
}

// A depth with its quality from the bus, through the stream's formats into the log file.
TEST(ASCIILogWriterTest, NumbersAreWrittenWithTheirFormatsPoint)
{
    using OutputTestItems::depthType;
    using OutputTestItems::qualityType;
    const StreamDef stream
        = OutputTestItems::depthStream(Tvl::Decode::Fmt::StreamTrigger::OnItem, 0.0);
    QTemporaryDir folder;
    ASCIILogWriterSetup setup;
    setup.Mode = ASCIILogWriterSetup::ModeSingleFile;
    setup.LogOnlyWhenRecording = false;
    setup.streamDefs = { stream };
    const QString path = QDir(folder.path()).filePath(QStringLiteral("OrvixASCII.log"));
    {
        // The inner scope destroys the writer before the file is read, so its buffered output is
        // complete by then. No writeData() call is needed: the observation passed to
        // processMessage() triggers the stream, which formats and writes the line itself.
        ASCIILogWriter writer;
        writer.processMessage(rawStatus(true));
        writer.setSetup(setup, oneVehicle(), folder.path());
        ASSERT_TRUE(writer.isFileOpen());
        writer.processMessage(OrvixMessage(1,
            OutputTestItems::observation(2.0, OutputTestItems::sensorObservation,
                { { depthType, -5.25 }, { qualityType, 2.5 } })));
    }
    EXPECT_TRUE(contents(path).endsWith("\r\n-5.25;2.5\r\n")) << contents(path).constData();
}
