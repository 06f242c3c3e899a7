#include "modules/replay/Replayer.h"
#include "modules/replay/FileReader.h"

#include "acquisition/timing/ClockAccess.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "decode/decoders/DecoderR2Sonic.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/files/TvlFileHeader.h"
#include "decode/tests/MappedRawFile.h"
#include "decode/tests/XtfTestPackets.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <limits>
#include <vector>

using Tvl::IO::DataMessage_Ptr;

namespace {

struct RecordedPacket
{
    int deviceId;
    double time;
    QByteArray bytes;
};

bool writeRawFile(const QString &path, const std::vector<RecordedPacket> &packets)
{
    Tvl::Decode::FileWriterTvl writer;
    if (!writer.openFile(path, true))
        return false;
    // A record of another type between the packets, which replay passes over.
    writer.writeDataRecord(1, 2, 0.0, QByteArray("block"));
    for (const RecordedPacket &p : packets)
        writer.writeRawPacket(p.deviceId, 1, 0, p.time, 50.0, p.bytes);
    writer.close();
    return true;
}

QByteArray bytesOf(const DataMessage_Ptr &message)
{
    return QByteArray(reinterpret_cast<const char *>(message->bytes.data()),
        static_cast<int>(message->bytes.size()));
}

// Runs the event loop until the condition holds or the time is up.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

void processEventsFor(int ms)
{
    waitUntil([] { return false; }, ms);
}

class ReplayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QObject::connect(&m_replayer, &Replayer::hasNewMessage,
            [this](const DataMessage_Ptr &message) { m_received.push_back(message); });
        QObject::connect(&m_replayer, &Replayer::replayFinished,
            [this](bool atFileEnd) { m_finished.push_back(atFileEnd); });
    }

    QString file(const char *name, const std::vector<RecordedPacket> &packets)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(writeRawFile(path, packets));
        return path;
    }

    std::vector<QByteArray> receivedBytes() const
    {
        std::vector<QByteArray> bytes;
        for (const DataMessage_Ptr &m : m_received)
            bytes.push_back(bytesOf(m));
        return bytes;
    }

    QTemporaryDir m_dir;
    Replayer m_replayer;
    std::vector<DataMessage_Ptr> m_received;
    std::vector<bool> m_finished;
};

} // namespace

TEST_F(ReplayerTest, PublishesTheRecordedPacketsStampedWithTheCurrentClock)
{
    const QString path = file("one.tvlraw",
        { { 3, 1000.0, "$GPZDA,1*00\r\n" }, { 5, 1000.01, QByteArray(3000, 'x') },
            { 3, 1000.02, QByteArray("\x00\x01\x02", 3) } });
    m_replayer.setFiles({ path }, 1.0, false);
    const double before = Tvl::OrvixShared::clockSecondsSinceStartup();
    const double clockBefore = Tvl::OrvixShared::currentClockTime();
    ASSERT_TRUE(m_replayer.start());
    ASSERT_TRUE(waitUntil([this] { return !m_finished.empty(); }));

    ASSERT_EQ(3u, m_received.size());
    const std::vector<QByteArray> expected
        = { "$GPZDA,1*00\r\n", QByteArray(3000, 'x'), QByteArray("\x00\x01\x02", 3) };
    EXPECT_EQ(expected, receivedBytes());
    EXPECT_EQ(3, m_received[0]->portId);
    EXPECT_EQ(5, m_received[1]->portId);
    for (const DataMessage_Ptr &m : m_received) {
        EXPECT_GE(m->upTime, before);
        EXPECT_GE(m->systemTime, clockBefore);
    }
    EXPECT_EQ(std::vector<bool> { true }, m_finished);
    EXPECT_EQ(-1, m_replayer.index());
}

TEST_F(ReplayerTest, EachPacketWaitsForItsOwnRecordedGapScaledBySpeed)
{
    // Gaps of 0.2, 0.8 and 0.4 s at speed 2: 0.1, 0.4 and 0.2 s between the
    // emissions. A reader that waited after each packet instead would show
    // the gap of the packet before (0, 0.1, 0.4).
    const QString path = file("paced.tvlraw",
        { { 1, 500.0, "a" }, { 1, 500.2, "b" }, { 1, 501.0, "c" }, { 1, 501.4, "d" } });
    m_replayer.setFiles({ path }, 2.0, false);
    ASSERT_TRUE(m_replayer.start());
    ASSERT_TRUE(waitUntil([this] { return !m_finished.empty(); }));
    ASSERT_EQ(4u, m_received.size());

    const double expectedGaps[] = { 0.1, 0.4, 0.2 };
    for (int i = 0; i < 3; ++i) {
        const double gap = m_received[i + 1]->upTime - m_received[i]->upTime;
        EXPECT_GE(gap, expectedGaps[i] - 1e-3) << "before packet " << i + 2;
        EXPECT_LT(gap, expectedGaps[i] + 2.0) << "before packet " << i + 2;
    }
}

// A damaged time makes a gap no clock counts (centuries, infinite, not a number): its packet
// goes without a wait, and the packets after it keep their pace.
TEST_F(ReplayerTest, AGapOfADamagedTimeIsNoWait)
{
    const double infinity = std::numeric_limits<double>::infinity();
    const QString path = file("damaged.tvlraw",
        { { 1, 10.0, "a" }, { 1, 1.0e12, "b" }, { 1, infinity, "c" },
            { 1, std::numeric_limits<double>::quiet_NaN(), "d" }, { 1, 20.0, "e" },
            { 1, 20.1, "f" } });
    m_replayer.setFiles({ path }, 1.0, false);
    ASSERT_TRUE(m_replayer.start());
    ASSERT_TRUE(waitUntil([this] { return !m_finished.empty(); }, 5000));
    EXPECT_EQ((std::vector<QByteArray> { "a", "b", "c", "d", "e", "f" }), receivedBytes());
    ASSERT_EQ(6u, m_received.size());
    EXPECT_GE(m_received[5]->upTime - m_received[4]->upTime, 0.1 - 1e-3);
}

TEST_F(ReplayerTest, StopEndsTheReplayAndCutsAWaitShort)
{
    // 60 s of recorded gap: only a stop that interrupts the wait ends this quickly.
    const QString first = file("first.tvlraw", { { 1, 10.0, "first-1" }, { 1, 70.0, "first-2" } });
    const QString second = file("second.tvlraw", { { 2, 10.0, "second-1" } });
    m_replayer.setFiles({ first, second }, 1.0, true);
    ASSERT_TRUE(m_replayer.start());
    ASSERT_TRUE(waitUntil([this] { return m_received.size() == 1; }));

    QElapsedTimer timer;
    timer.start();
    emit m_replayer.requestStopThread();
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_FALSE(m_replayer.isReplaying());

    // Neither the next file nor, with repeat, the first one again starts.
    processEventsFor(300);
    EXPECT_EQ(std::vector<QByteArray> { "first-1" }, receivedBytes());
    EXPECT_EQ(std::vector<bool> { false }, m_finished);

    // A new start replays from the first file.
    m_received.clear();
    m_replayer.setFiles({ second }, 1.0, false);
    ASSERT_TRUE(m_replayer.start());
    ASSERT_TRUE(waitUntil([this] { return m_finished.size() == 2; }));
    EXPECT_EQ(std::vector<QByteArray> { "second-1" }, receivedBytes());
    EXPECT_TRUE(m_finished.back());
}

TEST_F(ReplayerTest, FilesPlayInListOrderAndUnreadableOnesAreSkipped)
{
    const QString a = file("a.tvlraw", { { 1, 1.0, "a1" }, { 1, 1.001, "a2" } });
    const QString b = file("b.tvlraw", { { 1, 2.0, "b1" } });
    const QString missing = m_dir.filePath(QStringLiteral("missing.tvlraw"));
    const QString c = file("c.tvlraw", { { 1, 3.0, "c1" } });
    m_replayer.setFiles({ a, b, missing, c }, 100.0, false);
    ASSERT_TRUE(m_replayer.start());
    ASSERT_TRUE(waitUntil([this] { return !m_finished.empty(); }));
    processEventsFor(100);

    const std::vector<QByteArray> expected = { "a1", "a2", "b1", "c1" };
    EXPECT_EQ(expected, receivedBytes());
    EXPECT_EQ(std::vector<bool> { true }, m_finished);
}

TEST_F(ReplayerTest, RepeatStartsTheFirstFileAgainWithoutFinishing)
{
    const QString a = file("a.tvlraw", { { 1, 1.0, "a1" } });
    const QString b = file("b.tvlraw", { { 1, 2.0, "b1" } });
    m_replayer.setFiles({ a, b }, 1.0, true);
    ASSERT_TRUE(m_replayer.start());
    ASSERT_TRUE(waitUntil([this] { return m_received.size() >= 5; }));
    emit m_replayer.requestStopThread();

    const std::vector<QByteArray> got = receivedBytes();
    const std::vector<QByteArray> expected = { "a1", "b1", "a1", "b1", "a1" };
    EXPECT_EQ(expected, std::vector<QByteArray>(got.begin(), got.begin() + 5));
    EXPECT_EQ(std::vector<bool> { false }, m_finished);
}

// Each pass over the list ends with passFinished before the first file starts again; without
// repeat the one pass ends before replayFinished.
TEST_F(ReplayerTest, EveryPassEndsWithPassFinished)
{
    const QString a = file("a.tvlraw", { { 1, 1.0, "a1" } });
    const QString b = file("b.tvlraw", { { 1, 2.0, "b1" } });
    for (const bool repeat : { true, false }) {
        std::vector<QByteArray> events;
        const auto onMessage = QObject::connect(&m_replayer, &Replayer::hasNewMessage,
            [&events](const DataMessage_Ptr &message) { events.push_back(bytesOf(message)); });
        const auto onPass = QObject::connect(
            &m_replayer, &Replayer::passFinished, [&events] { events.push_back("|"); });
        const auto onFinished = QObject::connect(
            &m_replayer, &Replayer::replayFinished, [&events](bool) { events.push_back("end"); });
        m_replayer.setFiles({ a, b }, 1.0, repeat);
        ASSERT_TRUE(m_replayer.start());
        ASSERT_TRUE(waitUntil([&events, repeat] { return events.size() >= (repeat ? 7u : 4u); }));
        emit m_replayer.requestStopThread();
        QObject::disconnect(onMessage);
        QObject::disconnect(onPass);
        QObject::disconnect(onFinished);
        const std::vector<QByteArray> expected = repeat
            ? std::vector<QByteArray> { "a1", "b1", "|", "a1", "b1", "|", "a1" }
            : std::vector<QByteArray> { "a1", "b1", "|", "end" };
        ASSERT_GE(events.size(), expected.size()) << repeat;
        EXPECT_EQ(expected,
            std::vector<QByteArray>(events.begin(), events.begin() + long(expected.size())))
            << repeat;
    }
}

TEST_F(ReplayerTest, RepeatOverFilesWithoutPacketsEnds)
{
    m_replayer.setFiles({ m_dir.filePath(QStringLiteral("none.tvlraw")) }, 1.0, true);
    ASSERT_TRUE(m_replayer.start());
    ASSERT_TRUE(waitUntil([this] { return !m_finished.empty(); }));
    EXPECT_TRUE(m_received.empty());
    EXPECT_EQ(std::vector<bool> { true }, m_finished);
}

TEST_F(ReplayerTest, StartWithoutFilesFails)
{
    EXPECT_FALSE(m_replayer.start());
    m_replayer.setFiles(QStringList(), 1.0, false);
    EXPECT_FALSE(m_replayer.start());
    EXPECT_EQ(-1, m_replayer.index());
}

TEST(FileReaderTest, WithoutRestampThePacketsKeepTheirRecordedTimes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("r.tvlraw"));
    ASSERT_TRUE(writeRawFile(path, { { 9, 1234.5, "p" }, { 9, 1234.5, "q" } }));

    // Not a positive speed: the recorded pace, not a wait without end.
    FileReader reader(path, 0.0);
    EXPECT_DOUBLE_EQ(1.0, reader.speed());
    reader.setRestamp(false);
    std::vector<DataMessage_Ptr> read;
    int finished = 0;
    QObject::connect(&reader, &FileReader::messageRead,
        [&read](const DataMessage_Ptr &message) { read.push_back(message); });
    QObject::connect(&reader, &FileReader::finished, [&finished] { ++finished; });
    reader.run();

    ASSERT_EQ(2u, read.size());
    EXPECT_EQ(9, read[0]->portId);
    EXPECT_DOUBLE_EQ(1234.5, read[0]->systemTime);
    EXPECT_EQ(QByteArray("q"), bytesOf(read[1]));
    EXPECT_EQ(1, finished);

    // A stop before run reads nothing.
    read.clear();
    reader.stop();
    reader.run();
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(2, finished);
}

// An own raw file large enough to be mapped, cut shorter by another program while it is
// replayed: the packets before the cut go out, and the user is told which file and from where.
TEST(FileReaderTest, ARawFileCutShorterWhileReplayedEndsWithThePacketsBeforeAndSaysSo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("large.tvlraw"));
    // 64 KiB packets a second apart, past the size from which the reader maps the file.
    const QByteArray payload = MappedRawFile::payload();
    const qint64 recordSize = MappedRawFile::recordSize;
    ASSERT_TRUE(MappedRawFile::write(path));
    // Inside the 15th packet.
    const qint64 header = Tvl::Decode::TvlFileHeader::size;
    const qint64 cutAt = header + 14 * recordSize + 100;

    FileReader reader(path, 1.0e6);
    int sent = 0;
    QStringList told;
    // Direct: the first packet goes out on the reader's own thread, the file mapped; the cut
    // comes then, as another program's would.
    QObject::connect(&reader, &FileReader::messageRead, [&](const DataMessage_Ptr &message) {
        if (sent++ == 0) {
            ASSERT_TRUE(QFile::resize(path, cutAt));
        }
        EXPECT_EQ(bytesOf(message), payload);
    });
    QObject::connect(
        &reader, &FileReader::fileProblem, [&told](const QString &text) { told << text; });
    reader.run();

    EXPECT_EQ(sent, 14);
    EXPECT_EQ(told,
        QStringList { path
            + QStringLiteral(" changed while it was read (cut shorter, or its disk went away): "
                             "the records from byte %1 on were not read")
                  .arg(header + 14 * recordSize) });
}

TEST_F(ReplayerTest, AFileThatCannotBeReadIsNamedToTheUser)
{
    const QString missing = m_dir.filePath(QStringLiteral("missing.tvlraw"));
    const QString a = file("a.tvlraw", { { 1, 1.0, "a1" } });
    QStringList told;
    QObject::connect(
        &m_replayer, &Replayer::fileProblem, [&told](const QString &text) { told << text; });
    m_replayer.setFiles({ missing, a }, 100.0, false);
    ASSERT_TRUE(m_replayer.start());
    ASSERT_TRUE(waitUntil([this] { return !m_finished.empty(); }));
    EXPECT_EQ(told, QStringList { missing + QStringLiteral(" cannot be read") });
    EXPECT_EQ(std::vector<QByteArray> { "a1" }, receivedBytes());
}

// A looped list tells of its unreadable file once in the run, not at each pass.
TEST_F(ReplayerTest, ALoopedListNamesAFileThatCannotBeReadOnce)
{
    const QString missing = m_dir.filePath(QStringLiteral("missing.tvlraw"));
    const QString a = file("a.tvlraw", { { 1, 1.0, "a1" } });
    QStringList told;
    QObject::connect(
        &m_replayer, &Replayer::fileProblem, [&told](const QString &text) { told << text; });
    m_replayer.setFiles({ missing, a }, 100.0, true);
    ASSERT_TRUE(m_replayer.start());
    ASSERT_TRUE(waitUntil([this] { return m_received.size() >= 3; }));
    emit m_replayer.requestStopThread();
    EXPECT_EQ(told, QStringList { missing + QStringLiteral(" cannot be read") });

    // A new run tells it again.
    ASSERT_TRUE(m_replayer.start());
    ASSERT_TRUE(waitUntil([this] { return m_received.size() >= 4; }));
    emit m_replayer.requestStopThread();
    EXPECT_EQ(told, QStringList({ missing + QStringLiteral(" cannot be read"), missing + QStringLiteral(" cannot be read") }));
}

namespace {

// What the R2Sonic decoder makes of a bathymetry packet on its own.
std::shared_ptr<Tvl::Data::RawDataMbe> r2SonicReading(const QByteArray &bth0)
{
    Tvl::Decode::DecoderR2Sonic decoder;
    Tvl::SurveyConfig::Devices::DecoderPacket packet;
    packet.bytes = bth0.constData();
    packet.byteCount = bth0.size();
    const auto result = decoder.decode(packet);
    return result.items.empty()
        ? nullptr
        : std::dynamic_pointer_cast<Tvl::Data::RawDataMbe>(result.items.front());
}

} // namespace

// An XTF file in the layout QINSy writes for an R2Sonic replays through its raw reader: every
// ping with the time of its ping header and the beams of its embedded packet, and the positions
// and attitude between them, in file order; no device packet goes out.
TEST_F(ReplayerTest, AnXtfFileReplaysItsDecodedPingsPositionsAndAttitude)
{
    using namespace XtfTestPackets;
    constexpr int pings = 3;
    constexpr quint16 beams = 256;
    const Stamp start;
    const QString path = m_dir.filePath(QStringLiteral("line.xtf"));
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(qinsyFile(pings, beams, start)), qinsyFile(pings, beams, start).size());
    }
    std::vector<ReplayItems> batches;
    QObject::connect(&m_replayer, &Replayer::hasNewItems,
        [&batches](const ReplayItems &items) { batches.push_back(items); });
    m_replayer.setFiles({ path }, 10.0, false);
    ASSERT_TRUE(m_replayer.start());
    ASSERT_TRUE(waitUntil([this] { return !m_finished.empty(); }));
    EXPECT_TRUE(m_received.empty());

    // Per ping a position, an attitude and the ping; a position and an attitude after the last.
    ASSERT_EQ(batches.size(), size_t(3 * pings + 2));
    int pingIndex = 0;
    int positions = 0;
    int attitudes = 0;
    for (const ReplayItems &items : batches) {
        ASSERT_FALSE(items.empty());
        for (const Tvl::Data::IData_Ptr &item : items) {
            if (const auto position = std::dynamic_pointer_cast<Tvl::Data::RawDataPos>(item)) {
                EXPECT_NEAR(position->getLatitude(), 52.0, 1e-9);
                // 10:20:30.002, 100 ms apart.
                EXPECT_NEAR(
                    position->getDecodedTime(), start.seconds() + 0.002 + 0.1 * positions, 0.001);
                ++positions;
            } else if (std::dynamic_pointer_cast<Tvl::Data::RawDataMotion>(item)) {
                ++attitudes;
            } else if (const auto ping = std::dynamic_pointer_cast<Tvl::Data::RawDataMbe>(item)) {
                const auto expected = r2SonicReading(bathymetry(quint32(1000 + pingIndex), beams));
                ASSERT_NE(expected, nullptr);
                EXPECT_NEAR(
                    ping->getDecodedTime(), start.seconds() + 0.007 + 0.1 * pingIndex, 0.001);
                EXPECT_EQ(ping->pingNumber(), quint32(1000 + pingIndex));
                ASSERT_EQ(ping->beams().size(), size_t(beams));
                for (size_t b = 0; b < beams; ++b) {
                    const Tvl::Data::MbeBeam &got = ping->beams()[b];
                    const Tvl::Data::MbeBeam &want = expected->beams()[b];
                    EXPECT_EQ(got.beamNumber, want.beamNumber);
                    EXPECT_EQ(got.beamAngle, want.beamAngle);
                    EXPECT_EQ(got.travelTime, want.travelTime);
                    EXPECT_EQ(got.intensity, want.intensity);
                    EXPECT_EQ(got.flags, want.flags);
                }
                // Hand values of the outer beams: +-60 degrees, 0.08 s two-way.
                EXPECT_NEAR(ping->beams().front().beamAngle, 60.0, 1e-4);
                EXPECT_NEAR(ping->beams().front().travelTime, 0.08, 1e-5);
                ++pingIndex;
            }
        }
    }
    EXPECT_EQ(pingIndex, pings);
    EXPECT_EQ(positions, pings + 1);
    EXPECT_EQ(attitudes, pings + 1);
    EXPECT_EQ(std::vector<bool> { true }, m_finished);
}
