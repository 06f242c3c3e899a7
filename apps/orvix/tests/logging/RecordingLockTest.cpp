#include "LoggingTestSupport.h"

#include "ISbeRawSource.h"
#include "SbeChannelMap.h"
#include "SbeLineLoader.h"
#include "data/results/PingResult.h"
#include "logging/LogSession.h"
#include "logging/UnclosedRecordings.h"
#include "testing/ForeignRecorder.h"
#include "testing/FullDisk.h"
#include "testing/TwoAccountsTest.h"
#include "util/RecordingLock.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace {

Tvl::Data::PingResult sounding(double time)
{
    Tvl::Data::PingResult p;
    p.systemId = 21;
    p.time = time;
    p.tdEasting = 100.0;
    p.tdNorthing = 5000.0;
    Tvl::Data::PingBeam beam;
    beam.easting = 100.0;
    beam.northing = 5000.0;
    beam.height = -14.0;
    p.beams.push_back(beam);
    p.updateBeamsFromHeader();
    return p;
}

// The raw file the single-beam loader of that line reads, or empty; with why it left it.
QString rawFileLoaded(const QTemporaryDir &dir, const QString &resultPath, QString *note = nullptr,
    Tvl::Util::ChangeWatch *watch = nullptr)
{
    Tvl::Drelm::SbeChannelMap store;
    Tvl::Drelm::SbeLineLoader loader(&store, dir.path(), QString());
    loader.setRecordingWatch(watch);
    const std::vector<Tvl::Data::PingResult> pings { sounding(10.0), sounding(11.0) };
    EXPECT_TRUE(loader.load(resultPath, &pings));
    if (note)
        *note = loader.rawFileNote();
    return loader.rawFilePath();
}

const char *const killedChildVariable = "ORVIX_RECORDING_LOCK_CHILD";

// Whether a child recorder started recording into the raw file and was killed.
bool recordedAndKilled(const QString &raw)
{
    const QString test = QStringLiteral("RecordingLockChild.RecordsAndIsKilled");
    QProcess child;
    return LoggingTest::startChildTest(child, killedChildVariable, raw, test)
        && child.waitForFinished(60000) && child.exitStatus() == QProcess::CrashExit
        && QFileInfo::exists(LogSession::lockPathFor(raw));
}

// The lock rewritten as the machine "survey-pc-2" (its machine id changed too) would write it;
// its bytes, or empty when it holds no host name.
QByteArray lockOfAnotherMachine(const QString &lock)
{
    QList<QByteArray> lines = LoggingTest::fileBytes(lock).split('\n');
    if (lines.size() < 3)
        return QByteArray();
    lines[2] = "survey-pc-2";
    if (lines.size() > 3 && !lines[3].isEmpty())
        lines[3] = QByteArray(lines[3].size(), lines[3].startsWith('0') ? '1' : '0');
    LoggingTest::writeFile(lock, lines.join('\n'));
    return lines.join('\n');
}

const char *const heldChildVariable = "ORVIX_RECORDING_LOCK_HELD";

// The file whose making tells the recording child to finish.
QString stopFileOf(const QString &raw)
{
    return raw + QStringLiteral(".stop");
}

} // namespace

// Runs only as the child of the tests below: records until told to stop (or 60 s at most),
// then finishes the recording as Orvix does.
TEST(RecordingLockChild, RecordsUntilTold)
{
    const QByteArray rawPath = qgetenv(heldChildVariable);
    if (rawPath.isEmpty())
        GTEST_SKIP() << "runs only as the child of the recording lock's tests";
    const QString raw = QString::fromLocal8Bit(rawPath);
    LogSession session;
    ASSERT_TRUE(session.open(LoggingTest::openParams(raw))) << session.lastError().toStdString();
    for (int i = 0; i < 600 && !QFileInfo::exists(stopFileOf(raw)); ++i)
        QThread::msleep(100);
    session.finish();
}

// Runs only as the child of the tests below: starts a recording, then dies as in a crash.
TEST(RecordingLockChild, RecordsAndIsKilled)
{
    const QByteArray rawPath = qgetenv(killedChildVariable);
    if (rawPath.isEmpty())
        GTEST_SKIP() << "runs only as the child of the recording lock's tests";
    LogSession session;
    ASSERT_TRUE(session.open(LoggingTest::openParams(QString::fromLocal8Bit(rawPath))));
    std::raise(SIGKILL); // no unlock: the lock file stays with the dead program's id
}

// A recording whose program was killed is read, and its lock stays where it was: the
// recorder's next start finds it there and cuts the file's unwritten tail.
TEST(RecordingLockTest, AKilledRecordingIsReadAndKeepsItsLock)
{
    QTemporaryDir dir;
    const QString raw = dir.filePath(QStringLiteral("line.tvlraw"));
    ASSERT_TRUE(recordedAndKilled(raw));
    const QString lock = LogSession::lockPathFor(raw);
    const qint64 leftSize = QFileInfo(raw).size();

    EXPECT_FALSE(Tvl::Util::isBeingRecorded(raw));
    EXPECT_EQ(rawFileLoaded(dir, LogSession::resultPathFor(raw)), raw);
    EXPECT_TRUE(QFileInfo::exists(lock));
    const auto trimmed = UnclosedRecordings::trimIn(dir.path());
    ASSERT_FALSE(trimmed.empty());
    EXPECT_EQ(trimmed.front().path, raw);
    EXPECT_LT(QFileInfo(raw).size(), leftSize);
}

// A lock that names another machine cannot be told stale from here: the file may be recorded
// there through a shared folder. A folder named with umlauts changes nothing.
TEST(RecordingLockTest, ALockOfAnotherMachineCountsAsARecording)
{
    QTemporaryDir dir;
    const QString raw = dir.filePath(QStringLiteral("Linie_Übergang.tvlraw"));
    ASSERT_TRUE(recordedAndKilled(raw));
    const QString lock = LogSession::lockPathFor(raw);
    const QByteArray foreign = lockOfAnotherMachine(lock);
    ASSERT_FALSE(foreign.isEmpty());

    EXPECT_TRUE(Tvl::Util::isBeingRecorded(raw));
    EXPECT_TRUE(rawFileLoaded(dir, LogSession::resultPathFor(raw)).isEmpty());
    EXPECT_EQ(LoggingTest::fileBytes(lock), foreign);
}

// While the recorder writes a raw file the single-beam loader leaves it alone; once the
// recording has finished it reads it.
TEST(RecordingLockTest, ARawFileIsReadOnlyOnceItsRecordingHasFinished)
{
    QTemporaryDir dir;
    const QString raw = dir.filePath(QStringLiteral("line.tvlraw"));
    LogSession session;
    ASSERT_TRUE(session.open(LoggingTest::openParams(raw))) << session.lastError().toStdString();
    const QString result = LogSession::resultPathFor(raw);
    EXPECT_TRUE(Tvl::Util::isBeingRecorded(raw));
    EXPECT_TRUE(rawFileLoaded(dir, result).isEmpty());

    session.finish();
    EXPECT_FALSE(Tvl::Util::isBeingRecorded(raw));
    EXPECT_EQ(rawFileLoaded(dir, result), raw);
}

// A lock of another machine counts while its files are being written there, whatever that
// machine's clock says (six minutes behind or ahead of this one), and names itself; once they
// have stayed unchanged longer than a share's attribute cache as this machine's clock times it
// (the recorder there was killed, or the folder was copied with its lock) the file is read, and
// the lock stays as it was. Without a watch to time it such a lock counts.
TEST(RecordingLockTest, ALockOfAnotherMachineCountsWhileItsFilesChangeWhateverItsClock)
{
    for (const int offset : { -360, 0, 360 }) {
        SCOPED_TRACE(testing::Message() << "the other clock " << offset << " s off");
        QTemporaryDir dir;
        const QString raw = dir.filePath(QStringLiteral("line.tvlraw"));
        ASSERT_TRUE(recordedAndKilled(raw));
        const QString lock = LogSession::lockPathFor(raw);
        const QString result = LogSession::resultPathFor(raw);
        const QByteArray foreign = lockOfAnotherMachine(lock);
        ASSERT_FALSE(foreign.isEmpty());
        qint64 now = 1000;
        Tvl::Util::ChangeWatch watch([&now] { return now; });
        const qint64 quiet = Tvl::Util::ChangeWatch::quietMilliseconds;
        // As the single-beam loader asks: the raw file with its result file.
        const auto recording = [&] {
            return Tvl::Util::recordingLockState(raw, &watch, { result }).kind
                == Tvl::Util::RecordingLockState::Recording;
        };
        QString note;
        {
            Tvl::Testing::ForeignRecorder recorder({ result }, { raw }, offset);
            ASSERT_TRUE(recorder.running());
            // Written there for twice the quiet time.
            for (int step = 0; step < 8; ++step) {
                ASSERT_TRUE(recorder.waitForGrowth());
                now += quiet / 4;
                EXPECT_TRUE(recording()) << step;
                EXPECT_TRUE(rawFileLoaded(dir, result, &note, &watch).isEmpty()) << step;
                EXPECT_TRUE(note.contains(lock) && note.contains(QStringLiteral("survey-pc-2")))
                    << note.toStdString();
            }
        }
        // Seen once more as the recorder left them, then timed from there.
        EXPECT_TRUE(recording());
        now += quiet - 1000;
        EXPECT_TRUE(recording());
        EXPECT_TRUE(Tvl::Util::isBeingRecorded(raw));
        now += 1000;
        EXPECT_FALSE(recording());
        EXPECT_EQ(rawFileLoaded(dir, result, &note, &watch), raw);
        EXPECT_TRUE(note.isEmpty()) << note.toStdString();
        EXPECT_TRUE(Tvl::Util::isBeingRecorded(raw));
        EXPECT_EQ(LoggingTest::fileBytes(lock), foreign);
    }
}

// Without a temporary folder to judge a copy of the lock in (gone, or on a full disk), the
// lock of a killed recording of this machine is judged by its process all the same: the file
// is read and the lock stays.
TEST(RecordingLockTest, AKilledRecordingIsReadWithoutATemporaryFolder)
{
    QTemporaryDir dir;
    const QString raw = dir.filePath(QStringLiteral("line.tvlraw"));
    ASSERT_TRUE(recordedAndKilled(raw));
    const QString lock = LogSession::lockPathFor(raw);
    const QByteArray lockBytes = LoggingTest::fileBytes(lock);
    Tvl::Testing::FullDisk full(dir.filePath(QStringLiteral("fullTemp")));
    if (full.mounted()) {
        ASSERT_TRUE(full.leaveFree(0));
    }
    const QByteArray oldTemp = qgetenv("TMPDIR");
    for (const QString &temp : { dir.filePath(QStringLiteral("noSuchFolder")),
             full.mounted() ? dir.filePath(QStringLiteral("fullTemp")) : QString() }) {
        if (temp.isEmpty())
            continue;
        SCOPED_TRACE(temp.toStdString());
        qputenv("TMPDIR", QFile::encodeName(temp));
        EXPECT_EQ(Tvl::Util::recordingLockState(raw).kind, Tvl::Util::RecordingLockState::Free);
        QString note;
        EXPECT_EQ(rawFileLoaded(dir, LogSession::resultPathFor(raw), &note), raw);
        EXPECT_TRUE(note.isEmpty()) << note.toStdString();
        qputenv("TMPDIR", oldTemp);
        if (oldTemp.isEmpty())
            qunsetenv("TMPDIR");
    }
    EXPECT_EQ(LoggingTest::fileBytes(lock), lockBytes);
}

#ifdef Q_OS_LINUX
// A killed recording's process id taken since by another program: its lock counts for nothing
// with a temporary folder to judge a copy in and with that folder full alike.
TEST(RecordingLockTest, ALockWhoseProcessIdAnotherProgramTookIsReadWithAFullTemporaryFolder)
{
    QTemporaryDir dir;
    const QString raw = dir.filePath(QStringLiteral("line.tvlraw"));
    ASSERT_TRUE(recordedAndKilled(raw));
    QProcess other;
    other.start(QStringLiteral("sleep"), { QStringLiteral("30") });
    ASSERT_TRUE(other.waitForStarted());
    const QString lock = LogSession::lockPathFor(raw);
    QList<QByteArray> lines = LoggingTest::fileBytes(lock).split('\n');
    lines[0] = QByteArray::number(other.processId());
    const QByteArray lockBytes = lines.join('\n');
    LoggingTest::writeFile(lock, lockBytes);
    Tvl::Testing::FullDisk full(dir.filePath(QStringLiteral("fullTemp")));
    if (!full.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    ASSERT_TRUE(full.leaveFree(0));
    const QByteArray oldTemp = qgetenv("TMPDIR");
    for (const bool tempFull : { false, true }) {
        SCOPED_TRACE(tempFull ? "temporary folder full" : "temporary folder with room");
        if (tempFull)
            qputenv("TMPDIR", QFile::encodeName(dir.filePath(QStringLiteral("fullTemp"))));
        const Tvl::Util::RecordingLockState state = Tvl::Util::recordingLockState(raw);
        EXPECT_EQ(state.kind, Tvl::Util::RecordingLockState::Free) << state.note.toStdString();
        EXPECT_EQ(rawFileLoaded(dir, LogSession::resultPathFor(raw)), raw);
    }
    qputenv("TMPDIR", oldTemp);
    if (oldTemp.isEmpty())
        qunsetenv("TMPDIR");
    other.kill();
    other.waitForFinished();
    EXPECT_EQ(LoggingTest::fileBytes(lock), lockBytes);
}
#endif

// A lock that names no program (cut short, empty) cannot be judged: the file is not read, and
// the note names the lock.
TEST(RecordingLockTest, ALockThatCannotBeJudgedIsToldNamingIt)
{
    for (const QByteArray &bytes :
        { QByteArray(), QByteArray("12"), QByteArray("x\nOrvix\nvm\n") }) {
        SCOPED_TRACE(bytes.toStdString());
        QTemporaryDir dir;
        const QString raw = dir.filePath(QStringLiteral("line.tvlraw"));
        ASSERT_TRUE(recordedAndKilled(raw));
        const QString lock = LogSession::lockPathFor(raw);
        LoggingTest::writeFile(lock, bytes);
        const Tvl::Util::RecordingLockState state = Tvl::Util::recordingLockState(raw);
        EXPECT_EQ(state.kind, Tvl::Util::RecordingLockState::Unjudged);
        QString note;
        EXPECT_TRUE(rawFileLoaded(dir, LogSession::resultPathFor(raw), &note).isEmpty());
        EXPECT_EQ(note,
            QStringLiteral("The recording lock %1 cannot be judged: it names no program. Whether "
                           "%2 is still being recorded is not known; it is not read until the "
                           "lock is gone.")
                .arg(lock, raw));
        EXPECT_EQ(LoggingTest::fileBytes(lock), bytes);
    }
}

// Two ordinary accounts of one group recording into and reading from the group's folder: the
// other account's live recording counts as one, although its process cannot be inspected from
// here, and its lock names that account; the loader leaves the raw file alone and the recorder's
// own start does not cut it. Once that recording has finished the file is read.
using RecordingLockAccounts = Tvl::Testing::TwoAccountsTest;

TEST_F(RecordingLockAccounts, AnotherAccountsLiveRecordingCountsAsOne)
{
    // The survey's folder, the group's; the recorder's home beside.
    QTemporaryDir homes;
    ASSERT_TRUE(homes.isValid());
    const QString group = dir.path();
    ASSERT_EQ(::chmod(QFile::encodeName(homes.path()).constData(), 0755), 0);
    const QString home = homes.filePath(QStringLiteral("home-b"));
    ASSERT_TRUE(accounts.makeOwnFolder(1, home));
    const QString raw = group + QStringLiteral("/0001_line.tvlraw");
    const QString lock = LogSession::lockPathFor(raw);

    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!accounts.mayRun(1, program))
        GTEST_SKIP() << "the other account cannot reach this test program (" << program.toStdString()
                     << "): a folder above it is closed to other accounts";
    QProcess recorder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(heldChildVariable), raw);
    environment.insert(QStringLiteral("HOME"), home);
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    recorder.setProcessEnvironment(environment);
    recorder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    recorder.setStandardOutputFile(QProcess::nullDevice());
    accounts.startAs(recorder, 1, program,
        { QStringLiteral("--gtest_filter=RecordingLockChild.RecordsUntilTold") });
    ASSERT_TRUE(recorder.waitForStarted(10000));
    // Qt makes the lock first and writes what it names a moment later.
    ASSERT_TRUE(LoggingTest::waitFor([&] { return LoggingTest::fileBytes(lock).count('\n') >= 3; }, 30000));
    {
        const auto as = actingAs(0);
        ASSERT_TRUE(as.acting());
        const Tvl::Util::RecordingLockState state = Tvl::Util::recordingLockState(raw);
        EXPECT_EQ(state.kind, Tvl::Util::RecordingLockState::Recording) << state.note.toStdString();
        EXPECT_TRUE(state.note.contains(QStringLiteral(" of the account ") + accounts[1].name))
            << state.note.toStdString();
        EXPECT_TRUE(Tvl::Util::isBeingRecorded(raw));
        QString note;
        EXPECT_TRUE(rawFileLoaded(dir, LogSession::resultPathFor(raw), &note).isEmpty());
        EXPECT_TRUE(UnclosedRecordings::trimIn(group).empty());
    }
    EXPECT_TRUE(QFileInfo::exists(lock));

    {
        const auto as = actingAs(1);
        QFile stop(stopFileOf(raw));
        ASSERT_TRUE(stop.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(recorder.waitForFinished(30000));
    EXPECT_EQ(recorder.exitCode(), 0);
    const auto as = actingAs(0);
    ASSERT_TRUE(as.acting());
    EXPECT_FALSE(Tvl::Util::isBeingRecorded(raw));
    QString note;
    EXPECT_EQ(rawFileLoaded(dir, LogSession::resultPathFor(raw), &note), raw) << note.toStdString();
}

// A raw file of the line's name that another account made first in the group's folder is not
// recorded over, and the refusal names the file and that account.
TEST_F(RecordingLockAccounts, ARecordingOverAnotherAccountsFileIsRefusedNamingIt)
{
    const QString raw = dir.filePath(QStringLiteral("0001_line.tvlraw"));
    {
        const auto as = actingAs(1);
        ASSERT_TRUE(as.acting());
        LoggingTest::writeFile(raw, "theirs");
    }
    const auto as = actingAs(0);
    ASSERT_TRUE(as.acting());
    LogSession session;
    EXPECT_FALSE(session.open(LoggingTest::openParams(raw)));
    EXPECT_EQ(session.lastError(),
        QStringLiteral("The file \"%1\" already exists and is not overwritten: %1 belongs to the "
                       "account %2.")
            .arg(raw, accounts[1].name));
    EXPECT_EQ(LoggingTest::fileBytes(raw), "theirs");
}
