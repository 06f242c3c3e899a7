#include "LoggingTestSupport.h"

#include "data/results/FixResult.h"
#include "data/results/PingResult.h"
#include "decode/files/TvlFileHeader.h"
#include "decode/files/TvlFileHeaderFiles.h"
#include "logging/LogSession.h"
#include "testing/FileSizeLimit.h"
#include "testing/FullDisk.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LoggingTest;

namespace {

constexpr int dataBlockType = 4;
constexpr int lineType = 5;
constexpr int clockType = 6;
constexpr int stateType = 7;
constexpr int fixType = 8;

} // namespace

TEST(LogSessionTest, OpenCreatesThePairWithConfigurationLineAndHeaders)
{
    QTemporaryDir dir;
    const QString raw = dir.filePath("0012_L1.0001.tvlraw");
    const LogSessionOpenParams params = openParams(raw, 12, 3);
    {
        LogSession session;
        ASSERT_TRUE(session.open(params)) << session.lastError().toStdString();
        EXPECT_EQ(raw, session.rawPath());
        EXPECT_EQ(dir.filePath("0012_L1.0001.tvlres"), session.resultPath());
        EXPECT_TRUE(session.isOpen());
    } // the destructor finishes it

    const auto rawRecords = readRecords(raw);
    ASSERT_GE(rawRecords.size(), 2u);
    // The configuration goes in as given: compressed once, not again.
    EXPECT_EQ(dataBlockType, rawRecords[0].type);
    EXPECT_EQ(-1, int32At(rawRecords[0].bytes, 8));
    EXPECT_EQ(0, rawRecords[0].bytes.at(20));
    EXPECT_EQ(params.configurationBytes, rawRecords[0].bytes.mid(30));
    EXPECT_EQ(lineType, rawRecords[1].type);

    const auto header = Tvl::Decode::readFileHeader(raw);
    EXPECT_EQ(QByteArray("TVL RAW"), fileBytes(raw).left(7));
    EXPECT_EQ(12, header.fileCounter); // the recording's sequence number
    EXPECT_EQ(3, header.sequenceNumber); // the file's number within it
    EXPECT_EQ(params.sessionId, header.sessionId);
    ASSERT_EQ(1, header.systems.size());
    EXPECT_EQ(QString("Sonar"), header.systems.entries().at(21).name);
    EXPECT_EQ(3, header.systems.entries().at(21).type);

    const QString result = dir.filePath("0012_L1.0001.tvlres");
    EXPECT_EQ(QByteArray("TVL RES"), fileBytes(result).left(7));
    EXPECT_EQ(params.sessionId, Tvl::Decode::readFileHeader(result).sessionId);
}

TEST(LogSessionTest, RawHeaderTimesFollowThePacketClockTimes)
{
    struct Case
    {
        std::vector<double> times;
        double first;
        double last;
    };
    // A packet older than the first time moves only the first, a newer one only the last.
    const std::vector<Case> cases = {
        { { 100.0 }, 100.0, 100.0 },
        { { 100.0, 90.0 }, 90.0, 100.0 },
        { { 100.0, 110.0 }, 100.0, 110.0 },
        { { 100.0, 90.0, 110.0, 105.0 }, 90.0, 110.0 },
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString raw = dir.filePath("t.tvlraw");
        LogSession session;
        ASSERT_TRUE(session.open(openParams(raw)));
        for (const double t : c.times)
            EXPECT_TRUE(session.writeRawPacket(2, 7, 0, t, 1.0, "abc", 3));
        EXPECT_EQ(c.first, session.rawHeader().firstTime);
        EXPECT_EQ(c.last, session.rawHeader().lastTime);
        session.finish();
        const auto header = Tvl::Decode::readFileHeader(raw);
        EXPECT_EQ(c.first, header.firstTime);
        EXPECT_EQ(c.last, header.lastTime);
        EXPECT_EQ(static_cast<qint64>(c.times.size()), header.recordCount);
    }
}

TEST(LogSessionTest, PingsCountInTheResultHeader)
{
    QTemporaryDir dir;
    const QString raw = dir.filePath("p.tvlraw");
    LogSession session;
    ASSERT_TRUE(session.open(openParams(raw)));
    Tvl::Data::PingResult ping;
    ping.time = 200.0;
    ping.beams.resize(3);
    ping.updateBeamsFromHeader();
    EXPECT_TRUE(session.writePingResult(ping));
    ping.time = 199.0;
    ping.beams.resize(5);
    ping.updateBeamsFromHeader();
    EXPECT_TRUE(session.writePingResult(ping));
    session.finish();
    const auto header = Tvl::Decode::readFileHeader(dir.filePath("p.tvlres"));
    EXPECT_EQ(2, header.recordCount);
    EXPECT_EQ(8, header.soundingCount);
    EXPECT_EQ(199.0, header.firstTime);
    EXPECT_EQ(200.0, header.lastTime);
}

TEST(LogSessionTest, StateRecordsCarryCodeSequenceSplitAndRemoteSystem)
{
    QTemporaryDir dir;
    const QString raw = dir.filePath("s.tvlraw");
    LogSession session;
    ASSERT_TRUE(session.open(openParams(raw, 12, 2)));
    for (const int code : { LogSession::StateStart, LogSession::StateSplitStart,
             LogSession::StatePause, LogSession::StateResume, LogSession::StateStop })
        EXPECT_TRUE(session.writeStateRecord(code));
    EXPECT_TRUE(session.writeClockRecord(LogSession::ClockStart, QByteArray(104, '\x5a')));
    session.finish();

    const auto records = readRecords(raw);
    const auto states = recordsOfType(records, stateType);
    ASSERT_EQ(5u, states.size());
    const int expected[] = { 1, 2, 4, 5, 3 };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(96, states[i].bytes.size());
        EXPECT_EQ(expected[i], int32At(states[i].bytes, 8));
        EXPECT_EQ(12, int32At(states[i].bytes, 28));
        EXPECT_EQ(2, int32At(states[i].bytes, 32));
        EXPECT_EQ(9, int32At(states[i].bytes, 36));
        EXPECT_EQ(3.0f, floatAt(states[i].bytes, 40));
        EXPECT_EQ(3.0f, floatAt(states[i].bytes, 44));
    }
    const auto clocks = recordsOfType(records, clockType);
    ASSERT_EQ(1u, clocks.size());
    EXPECT_EQ(1, int32At(clocks[0].bytes, 8));
    EXPECT_EQ(QByteArray(104, '\x5a'), clocks[0].bytes.mid(60));
}

TEST(LogSessionTest, LaterDataRecordsAreCompressedOnceMore)
{
    QTemporaryDir dir;
    const QString raw = dir.filePath("d.tvlraw");
    LogSession session;
    ASSERT_TRUE(session.open(openParams(raw)));
    const QByteArray partial = qCompress(QByteArray("<partial/>"));
    EXPECT_TRUE(session.writeCompressedRecord(0x100, 2, 5.0, partial));
    session.finish();
    const auto blocks = recordsOfType(readRecords(raw), dataBlockType);
    ASSERT_EQ(2u, blocks.size());
    EXPECT_EQ(0x100, int32At(blocks[1].bytes, 8));
    EXPECT_EQ(2, blocks[1].bytes.at(20));
    EXPECT_EQ(partial, qUncompress(blocks[1].bytes.mid(30)));
}

TEST(LogSessionTest, OnlyNewFixesGoToTheResultFile)
{
    QTemporaryDir dir;
    const QString raw = dir.filePath("f.tvlraw");
    LogSession session;
    ASSERT_TRUE(session.open(openParams(raw)));
    Tvl::Data::FixResult fix;
    fix.fixFlags = 0x2; // a repeat: bit 0 clear
    EXPECT_FALSE(session.writeResultRecord(fix));
    fix.fixFlags = 0x3;
    fix.fixNumber = 17;
    EXPECT_TRUE(session.writeResultRecord(fix));
    session.finish();
    // Result files are read here by their frames: header, line record, then the fix.
    const QByteArray bytes = fileBytes(dir.filePath("f.tvlres"));
    const int lineLength = int32At(bytes, 256);
    const QByteArray fixRecord = bytes.mid(256 + lineLength);
    ASSERT_EQ(128, fixRecord.size());
    EXPECT_EQ(fixType, fixRecord.at(4));
    EXPECT_EQ(17, int32At(fixRecord, 48));
}

TEST(LogSessionTest, WritesIntoAClosedSessionFail)
{
    LogSession session;
    EXPECT_FALSE(session.writeRawPacket(1, 1, 0, 1.0, 1.0, "a", 1));
    EXPECT_FALSE(session.writeStateRecord(1));
    EXPECT_FALSE(session.writeCompressedRecord(1, 2, 1.0, "x"));
    Tvl::Data::FixResult fix;
    fix.fixFlags = 1;
    EXPECT_FALSE(session.writeResultRecord(fix));
    EXPECT_EQ(0, session.rawSize());
}

// An open never truncates a recorded file, whichever of the pair is in the way.
TEST(LogSessionTest, OpenRefusesToOverwriteAnExistingFile)
{
    for (const QString &existing : { QString("x.tvlraw"), QString("x.tvlres") }) {
        QTemporaryDir dir;
        const QString raw = dir.filePath("x.tvlraw");
        const QString inTheWay = dir.filePath(existing);
        writeFile(inTheWay, "recorded data");
        LogSession session;
        EXPECT_FALSE(session.open(openParams(raw)));
        EXPECT_TRUE(session.lastError().contains(inTheWay)) << session.lastError().toStdString();
        EXPECT_FALSE(session.isOpen());
        EXPECT_EQ(QByteArray("recorded data"), fileBytes(inTheWay));
        // The other file of the pair is not left behind either.
        const QString other = existing.endsWith("raw") ? dir.filePath("x.tvlres") : raw;
        EXPECT_FALSE(QFileInfo::exists(other));
    }
}

TEST(LogSessionTest, OpenFailsCleanlyInAMissingFolder)
{
    QTemporaryDir dir;
    LogSession session;
    EXPECT_FALSE(session.open(openParams(dir.filePath("missing/x.tvlraw"))));
    EXPECT_FALSE(session.lastError().isEmpty());
    EXPECT_TRUE(session.rawPath().isEmpty());
}

#if defined(__linux__)
// A session opens with 3 MiB free and finishes however full the disk then is (the file size
// limit of this process stands in for it): the stop's records that do not fit are refused, the
// header is rewritten, the file ends with its last record and the lock goes.
TEST(LogSessionTest, SessionOnAFullDiskFinishesWithItsHeaderAndWithoutItsLock)
{
    QTemporaryDir dir;
    const QString raw = dir.filePath("full.tvlraw");
    const FileSizeLimit threeMib(3 * 1024 * 1024);
    ASSERT_TRUE(threeMib.isActive());
    {
        LogSession session;
        ASSERT_TRUE(session.open(openParams(raw))) << session.lastError().toStdString();
        EXPECT_TRUE(QFileInfo::exists(LogSession::lockPathFor(raw)));
        const QByteArray packet(80, 'p');
        for (int i = 0; i < 100; ++i)
            ASSERT_TRUE(session.writeRawPacket(1, 1, 0, 10.0 + i, 1.0, packet.constData(), 80));
        const FileSizeLimit full { rlim_t(QFileInfo(raw).size()) };
        ASSERT_TRUE(full.isActive());
        EXPECT_FALSE(session.writeRawPacket(1, 1, 0, 200.0, 1.0, packet.constData(), 80));
        EXPECT_FALSE(session.writeClockRecord(LogSession::ClockStop, QByteArray(104, '\0')));
        EXPECT_FALSE(session.writeStateRecord(LogSession::StateStop));
        session.finish();
    }
    EXPECT_FALSE(QFileInfo::exists(LogSession::lockPathFor(raw)));
    const auto records = readRecords(raw);
    qint64 end = Tvl::Decode::TvlFileHeader::size;
    for (const auto &record : records)
        end += record.bytes.size();
    EXPECT_EQ(QFileInfo(raw).size(), end);
    ASSERT_EQ(102u, records.size()); // configuration, line, 100 packets
    EXPECT_EQ(Tvl::Decode::TvlRecordType::RawPacket, records.back().type);
    EXPECT_EQ(110, records.back().bytes.size());
    const QByteArray bytes = fileBytes(raw);
    const auto header = Tvl::Decode::TvlFileHeader::decode(bytes.constData(), bytes.size());
    EXPECT_EQ(100, header.recordCount);
    EXPECT_DOUBLE_EQ(10.0, header.firstTime);
    EXPECT_DOUBLE_EQ(109.0, header.lastTime);
}
#endif

#if defined(__linux__)
// A start on a full disk, with no page free and with a few: when the pair cannot be written the
// open fails with the disk's own reason and leaves neither file nor lock; when it can, the pair
// is a whole start.
TEST(LogSessionTest, AStartOnAFullDiskLeavesNoFileAndGivesTheDisksReason)
{
    QTemporaryDir dir;
    Tvl::Testing::FullDisk disk(dir.filePath(QStringLiteral("disk")), 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    for (const qint64 pages : { 0, 1, 2, 3, 4, 6, 8 }) {
        SCOPED_TRACE(pages);
        const QString raw = disk.filePath(QStringLiteral("n%1.tvlraw").arg(pages));
        ASSERT_TRUE(disk.leaveFree(pages * Tvl::Testing::DiskPage));
        LogSession session;
        if (session.open(openParams(raw))) {
            session.finish();
            disk.makeRoom();
            EXPECT_EQ(2u, readRecords(raw).size()); // configuration and line
            continue;
        }
        disk.makeRoom();
        EXPECT_TRUE(session.lastError().endsWith(QStringLiteral(": No space left on device.")))
            << session.lastError().toStdString();
        EXPECT_FALSE(QFileInfo::exists(raw));
        EXPECT_FALSE(QFileInfo::exists(LogSession::resultPathFor(raw)));
        EXPECT_FALSE(QFileInfo::exists(LogSession::lockPathFor(raw)));
    }
}
#endif

// A start at the name of a file already there (of either kind) is refused and never touches
// that file: it is not this start's to remove.
TEST(LogSessionTest, AStartAtAnExistingFilesNameLeavesThatFileAsItIs)
{
    for (const bool rawThere : { true, false }) {
        SCOPED_TRACE(rawThere ? "raw file there" : "result file there");
        QTemporaryDir dir;
        const QString raw = dir.filePath(QStringLiteral("taken.tvlraw"));
        const QString there = rawThere ? raw : LogSession::resultPathFor(raw);
        const QByteArray bytes("recorded before");
        {
            QFile file(there);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(bytes), bytes.size());
        }
        LogSession session;
        EXPECT_FALSE(session.open(openParams(raw)));
        EXPECT_TRUE(session.lastError().contains(QStringLiteral("already exists")))
            << session.lastError().toStdString();
        EXPECT_EQ(bytes, fileBytes(there));
        EXPECT_EQ(QStringList { QFileInfo(there).fileName() },
            QDir(dir.path()).entryList(QDir::Files | QDir::Hidden));
    }
}

// A lock already beside a new recording's files is taken over as before: one naming a process
// of this computer by whether that process runs, however old; one of another computer, or one
// that cannot be read (a kill between making it and writing it), once it stayed unchanged for
// QLockFile's stale time (30 s).
TEST(LogSessionTest, ALockFoundAtTheStartIsJudgedByItsProcessOrItsAge)
{
    QProcess live;
    live.start(QStringLiteral("sleep"), { QStringLiteral("60") });
    ASSERT_TRUE(live.waitForStarted());
    QProcess ended;
    ended.start(QStringLiteral("true"), QStringList {});
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 endedPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    // The lines after the process id as QLockFile writes them here (program, host, machine and
    // boot ids), and as another computer writes them.
    QByteArray hereLines;
    {
        QTemporaryDir dir;
        QLockFile own(dir.filePath(QStringLiteral("own.lock")));
        ASSERT_TRUE(own.tryLock(0));
        const QByteArray bytes = fileBytes(dir.filePath(QStringLiteral("own.lock")));
        hereLines = bytes.mid(bytes.indexOf('\n') + 1);
    }
    const QByteArray elsewhereLines("orvix\nelsewhere.example\n0123456789abcdef\nfedcba98\n");
    const QByteArray sleepLines = "sleep" + hereLines.mid(hereLines.indexOf('\n'));
    const auto info = [](qint64 pid, const QByteArray &lines) {
        return QByteArray::number(pid) + '\n' + lines;
    };
    struct Case
    {
        const char *what;
        QByteArray content;
        int ageSeconds;
        bool taken;
    };
    const Case cases[] = {
        { "empty, old", {}, 60, true },
        { "empty, new", {}, 0, false },
        { "another computer's, old", info(4242, elsewhereLines), 60, true },
        { "another computer's, new", info(4242, elsewhereLines), 0, false },
        { "a process here that ended, new", info(endedPid, hereLines), 0, true },
        { "a running process here, old", info(live.processId(), sleepLines), 600, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString raw = dir.filePath(QStringLiteral("found.tvlraw"));
        const QString lock = LogSession::lockPathFor(raw);
        {
            QFile file(lock);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(c.content), c.content.size());
            ASSERT_TRUE(file.flush());
            ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-c.ageSeconds),
                QFileDevice::FileModificationTime));
        }
        LogSession session;
        ASSERT_TRUE(session.open(openParams(raw))) << session.lastError().toStdString();
        EXPECT_EQ(c.taken ? lock : QString(), session.lockPath());
        EXPECT_EQ(c.taken,
            fileBytes(lock).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
        session.finish();
        EXPECT_EQ(!c.taken, QFileInfo::exists(lock));
    }
    live.kill();
    live.waitForFinished();
}

// A loss kept while the files were being made names them; once a new recording at their name has
// moved them aside, it is told under the name they have then, not the new recording's.
TEST(LogSessionTest, ALossKeptBeforeTheFilesWereMovedAsideNamesThemAsTheyAreNamedNow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString raw = dir.filePath(QStringLiteral("line.tvlraw"));
    const QString moved = dir.filePath(QStringLiteral("line.bak.tvlraw"));
    LogSession session;
    session.setBacklogLimit(16);
    session.beginOpen(openParams(raw), true);
    const QByteArray payload(64, 'p');
    EXPECT_FALSE(session.writeRawPacket(
        1, 10101, 107, 1700000000.0, 1.0, payload.constData(), payload.size()));
    ASSERT_TRUE(session.completeOpen()) << session.lastError().toStdString();
    ASSERT_FALSE(session.writeFailure().isEmpty());
    session.takeMovedPath(moved);
    EXPECT_TRUE(session.writeFailure().contains(moved)) << session.writeFailure().toStdString();
    EXPECT_FALSE(session.writeFailure().contains(QLatin1Char('"') + raw + QLatin1Char('"')))
        << session.writeFailure().toStdString();
    session.finish();
}
