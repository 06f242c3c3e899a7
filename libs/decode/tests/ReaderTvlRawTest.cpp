/*
 * Tests the raw file reader by round trip: a writer produces a file in a temporary directory,
 * sometimes the bytes are then damaged or cut, and the reader opens and replays it. Most tests
 * collect the replay through readAllRecords, which copies the result and the reader's current
 * frame after each read, and then compare records by position. The layout they rely on is a
 * 256-byte file header followed by records laid end to end, a raw packet having a 30-byte header
 * before its payload. Options such as decodeAll or a configuration are set on the reader before
 * the records they should affect are read.
 */
#include "decode/tvlraw/ReaderTvlRaw.h"

#include "RawFileBuilder.h"
#include "TestBytes.h"

#include "data/IRawData.h"
#include "data/raw/RawDataTime.h"
#include "data/results/FixResult.h"
#include "data/results/PingResult.h"
#include "decode/decoders/IDecoder.h"
#include "decode/registry/ReaderFactory.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <map>

#include <vector>

using Tvl::Decode::FileWriterTvl;
using Tvl::Decode::RawReadResult;
using Tvl::Decode::ReaderTvlRaw;

namespace {

// The sentence gives 12:00:00 as its time of day but carries no date, so a test that expects noon
// from it needs the day from elsewhere.
const QByteArray gga(
    "$GPGGA,120000.00,5200.0000,N,00300.0000,E,4,12,0.8,10.0,M,45.0,M,1.0,0001*5C\r\n");
// Unlike the position sentence, this one holds a full date; its time is noon + 1.0.
const QByteArray zda("$GPZDA,120001.00,18,12,2026,00,00*6C\r\n");
// 2026-12-18 12:00:00 UTC.
constexpr double noon = 1797595200.0;

// A snapshot of what the reader tells about one record. The frame comes from the reader and not
// from the result, so it has to be copied before the next read replaces it.
struct Record
{
    int status = 0;
    qint64 offset = 0;
    qint64 length = 0;
    int type = 0;
    size_t items = 0;
    ReaderTvlRaw::CurrentRecord frame;
    Tvl::Data::IData_Ptr resultItem;
    std::vector<Tvl::Data::IData_Ptr> itemList;
};

// Reads until the status is no longer a record. The records are returned in file order, so an
// index here matches the order of the write calls in a test.
std::vector<Record> readAllRecords(ReaderTvlRaw &reader)
{
    std::vector<Record> records;
    // The bound keeps a reader that never reports the end from hanging the test run; the count
    // checks of the callers would then fail instead.
    for (int guard = 0; guard < 100000; ++guard) {
        // A new result for each read, so nothing left by the previous record can pass for content
        // of this one.
        RawReadResult result;
        reader.readNext(result);
        if (result.status != RawReadResult::StatusRecord)
            break;
        Record r;
        r.status = result.status;
        r.offset = result.offset;
        r.length = result.length;
        r.type = result.recordType;
        r.items = result.items.size();
        r.frame = reader.currentRecord();
        r.resultItem = result.resultItem;
        r.itemList = result.items;
        records.push_back(r);
    }
    return records;
}

// GoogleTest makes a new fixture object for each test, so each has its own temporary directory and
// equal file names in two tests do not collide.
class ReaderTvlRawTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // usable directory.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ReaderTvlRawTest, AnswersOfTheInterface)
{
    ReaderTvlRaw reader;
    EXPECT_FALSE(reader.formatFlag(0));
    EXPECT_EQ(11, reader.formatCapabilities());
    EXPECT_EQ(99999, reader.formatNumber());
    EXPECT_FALSE(reader.limitsConfigurationToSeenDevices());
    EXPECT_FALSE(reader.extraFlag());
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(0, reader.progressPercent());
    // Reading with no file open has to report the end rather than fail.
    RawReadResult result;
    result.status = 0;
    reader.readNext(result);
    EXPECT_EQ(RawReadResult::StatusEnd, result.status);
    // Format number 14 is this reader, and the factory's second argument ends up in decodeAll. The
    // cast to a reference throws if the factory returns another type, which also fails the test.
    auto created = Tvl::Decode::createRawDataReader(14, false);
    ASSERT_NE(nullptr, created);
    EXPECT_FALSE(dynamic_cast<ReaderTvlRaw &>(*created).decodeAll);
    EXPECT_NE(nullptr, Tvl::Decode::createRawDataReaderForPath(QStringLiteral("x.tvlraw"), true));
    // An unsupported number gives a null pointer, so callers of the factory have to check for it.
    EXPECT_EQ(nullptr, Tvl::Decode::createRawDataReader(0, true));
}

TEST_F(ReaderTvlRawTest, ReplayGivesBackEveryRecord)
{
    const auto configuration = RawFileBuilder::configurationWithDevices({ 3, 4 });
    FileWriterTvl writer;
    ASSERT_TRUE(RawFileBuilder::start(writer, path("replay.tvlraw"), 0));
    // The return value is the size of the written record. More than 30 means that a payload
    // followed the record header.
    ASSERT_GT(
        writer.writeDataRecord(-1, 0, noon, RawFileBuilder::configurationBlock(configuration)), 30);
    // A planned line without a name or vertices still takes up a record; it is the one of type 5
    // below.
    Tvl::Decode::PlannedLine line;
    writer.writeRecord(line, noon);
    // The two times differ on purpose: tag must come back as the frame's packet time, while
    // readTime is handed to the decoder.
    struct Packet
    {
        int device;
        int message;
        int kind;
        double tag;
        double readTime;
        QByteArray bytes;
    };
    // The first three are recognised sentences of kind 107 from two devices. The last has kind 0,
    // so it must come back as a record with its frame intact but with no items.
    const std::vector<Packet> packets = {
        { 3, 10101, 107, noon, 100.0, gga },
        { 4, 10110, 107, noon + 1.0, 101.0, zda },
        { 3, 10101, 107, noon + 2.0, 102.0, gga },
        { 9, 0, 0, noon + 3.0, 103.0, QByteArray("\x01\x02\x03", 3) },
    };
    for (const Packet &p : packets)
        writer.writeRawPacket(p.device, p.message, p.kind, p.tag, p.readTime, p.bytes);
    writer.writeClockRecord(1, noon, 5.0, QByteArray(104, '\0'));
    writer.close();

    ReaderTvlRaw reader;
    ASSERT_TRUE(reader.open(path("replay.tvlraw")));
    EXPECT_EQ(2, reader.header().formatVersion);
    EXPECT_NE(nullptr, reader.configuration().devices.getDevice(3));
    const std::vector<Record> records = readAllRecords(reader);
    // One configuration, one planned line, four packets and one clock record make seven.
    ASSERT_EQ(7u, records.size());
    EXPECT_EQ(4, records[0].type);
    // The first record starts directly after the 256-byte file header.
    EXPECT_EQ(256, records[0].offset);
    EXPECT_EQ(5, records[1].type);
    EXPECT_EQ(6, records[6].type);
    for (size_t i = 0; i < packets.size(); ++i) {
        // Packets follow the configuration and the line, so packet i is record i + 2.
        const Record &r = records[i + 2];
        const Packet &p = packets[i];
        EXPECT_EQ(3, r.type) << i;
        EXPECT_EQ(30 + p.bytes.size(), r.length) << i;
        // Records lie end to end: each packet must start where the record before it stops. For i =
        // 0 that is the planned line.
        EXPECT_EQ(records[i + 1].offset + records[i + 1].length, r.offset) << i;
        EXPECT_EQ(p.device, r.frame.deviceId) << i;
        EXPECT_EQ(p.message, r.frame.messageId) << i;
        EXPECT_EQ(p.kind, r.frame.decoderKind) << i;
        EXPECT_EQ(p.tag, r.frame.packetTime) << i;
        EXPECT_EQ(30, r.frame.headerSize) << i;
        EXPECT_FALSE(r.frame.waiting) << i;
    }
    // Sequence number 0: every recognised packet decodes.
    EXPECT_GE(records[2].items, 1u);
    EXPECT_GE(records[3].items, 1u);
    EXPECT_GE(records[4].items, 1u);
    EXPECT_EQ(0u, records[5].items);
    EXPECT_EQ(100, reader.progressPercent());
    // The read time reaches the decoder: the time sentence keeps it as time since start-up.
    std::shared_ptr<Tvl::Data::RawDataTime> time;
    // A time sentence may give several items, so the list is searched by type instead of relying
    // on a position.
    for (const auto &item : records[3].itemList) {
        if (auto t = std::dynamic_pointer_cast<Tvl::Data::RawDataTime>(item))
            time = t;
    }
    ASSERT_NE(nullptr, time);
    EXPECT_EQ(101.0, time->getSecondsSinceStart());

    // Reading on after the end must keep reporting the end.
    RawReadResult end;
    reader.readNext(end);
    EXPECT_EQ(RawReadResult::StatusEnd, end.status);

    // A rewind from the end has to bring back the configuration and line records too, not just the
    // packets.
    reader.rewind();
    EXPECT_EQ(7u, readAllRecords(reader).size());
}

TEST_F(ReaderTvlRawTest, SessionStateDecidesWhatDecodes)
{
    FileWriterTvl writer;
    // The last argument is the sequence number. With 1 instead of 0 the state records decide which
    // packets decode, so the file needs a start record before its packets count.
    ASSERT_TRUE(RawFileBuilder::start(writer, path("states.tvlraw"), 1));
    writer.writeRawPacket(3, 10101, 107, noon, 1.0, gga); // before the start
    writer.writeStateRecord(1, noon + 1.0, 1.0, 1, 1, 0, 3.0f, 3.0f);
    writer.writeRawPacket(3, 10101, 107, noon + 2.0, 2.0, gga);
    writer.writeStateRecord(3, noon + 3.0, 3.0, 1, 1, 0, 3.0f, 3.0f);
    writer.writeRawPacket(3, 10101, 107, noon + 4.0, 4.0, gga); // after the stop
    writer.close();

    // Both arrays are indexed by record: packet, start, packet, stop, packet. A device of 0 marks
    // a state record or a packet that was passed over, whose frame fields are not filled in.
    struct Case
    {
        bool decodeAll;
        size_t items[5];
        int device[5];
    };
    // Without decodeAll just the packet between start and stop, index 2, gives an item. With it
    // the packets at 0 and 4 decode as well, and their device 3 appears in the frame.
    const Case cases[] = {
        { false, { 0, 0, 1, 0, 0 }, { 0, 0, 3, 0, 0 } },
        { true, { 1, 0, 1, 0, 1 }, { 3, 0, 3, 0, 3 } },
    };
    for (const Case &c : cases) {
        ReaderTvlRaw reader;
        reader.decodeAll = c.decodeAll;
        ASSERT_TRUE(reader.open(path("states.tvlraw")));
        const std::vector<Record> records = readAllRecords(reader);
        ASSERT_EQ(5u, records.size()) << c.decodeAll;
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(c.items[i], records[i].items) << c.decodeAll << " " << i;
            EXPECT_EQ(c.device[i], records[i].frame.deviceId) << c.decodeAll << " " << i;
        }
        // The waiting and afterStop marks must hold in both cases: decodeAll changes what is
        // decoded, not how the session is described.
        EXPECT_TRUE(records[0].frame.waiting);
        EXPECT_FALSE(records[2].frame.waiting);
        EXPECT_FALSE(records[2].frame.afterStop);
        EXPECT_TRUE(records[4].frame.afterStop);
        // A state record passes its own time tag on as the packet time.
        EXPECT_EQ(noon + 1.0, records[1].frame.packetTime);
    }
}

TEST_F(ReaderTvlRawTest, TruncatedLastRecordEndsTheRead)
{
    FileWriterTvl writer;
    ASSERT_TRUE(RawFileBuilder::start(writer, path("full.tvlraw"), 0));
    for (int i = 0; i < 5; ++i)
        writer.writeRawPacket(3, 10101, 107, noon + i, i, gga);
    writer.close();
    const QByteArray full = RawFileBuilder::readAll(path("full.tvlraw"));
    // The sentence is 78 bytes, so a record is 108 bytes. The last one starts at 256 + 4 * 108 =
    // 688 and the full file has 796 bytes.
    const qint64 recordLength = 30 + gga.size();
    const qint64 lastStart = 256 + 4 * recordLength;
    ASSERT_EQ(lastStart + recordLength, full.size());

    // The cuts leave one byte, part of the record header, a header one byte short of its 30, and a
    // record lacking just its last byte. None of these may come back as a record.
    for (const qint64 cut : { qint64(1), qint64(8), qint64(29), recordLength - 1 }) {
        RawFileBuilder::writeAll(path("cut.tvlraw"), full.left(static_cast<int>(lastStart + cut)));
        ReaderTvlRaw reader;
        ASSERT_TRUE(reader.open(path("cut.tvlraw")));
        const std::vector<Record> records = readAllRecords(reader);
        ASSERT_EQ(4u, records.size()) << cut;
        for (const Record &r : records)
            EXPECT_EQ(1u, r.items) << cut;
        // The read stops at the last complete record, and the fragment is not added to its length.
        EXPECT_EQ(lastStart, records.back().offset + records.back().length);
        // Progress counts up to the last complete record against the size of the cut file, rounded
        // down: 688 * 100 / 689 gives 99 for a cut of 1, and 688 * 100 / 795 gives 86 for a cut of
        // 107. So a truncated file does not reach 100.
        EXPECT_EQ(static_cast<int>(lastStart * 100 / (lastStart + cut)), reader.progressPercent());
        RawReadResult again;
        reader.readNext(again);
        EXPECT_EQ(RawReadResult::StatusEnd, again.status);
    }
}

TEST_F(ReaderTvlRawTest, DecoderComesFromTheFirstRecognisedPacket)
{
    FileWriterTvl writer;
    ASSERT_TRUE(RawFileBuilder::start(writer, path("kinds.tvlraw"), 0));
    // A partial first line that the device's decoder did not recognise is recorded with kind 0.
    writer.writeRawPacket(5, 0, 0, noon, 1.0, QByteArray("0000,N,00300.0000,E*00\r\n"));
    writer.writeRawPacket(5, 10101, 107, noon + 1.0, 2.0, gga);
    // The same kind as device 5 but another device, to show below that decoders are kept per
    // device and not per kind.
    writer.writeRawPacket(6, 10101, 107, noon + 1.0, 2.0, gga);
    writer.close();

    ReaderTvlRaw reader;
    ASSERT_TRUE(reader.open(path("kinds.tvlraw")));
    const std::vector<Record> records = readAllRecords(reader);
    ASSERT_EQ(3u, records.size());
    EXPECT_EQ(0u, records[0].items);
    EXPECT_EQ(1u, records[1].items);
    EXPECT_EQ(1u, records[2].items);
    // The summary groups packets by the recorded decoder kind, whatever the device, so devices 5
    // and 6 add up to 2.
    EXPECT_EQ(reader.readSummary().read(), (std::map<QString, qint64> { { "kind 107", 2 } }));
    EXPECT_EQ(reader.readSummary().skipped(), (std::map<QString, qint64> { { "kind 0", 1 } }));
    EXPECT_FALSE(reader.readSummary().pingsUndecoded()) << "a short line holds no ping";

    // Two devices of one kind have separate decoders; a device keeps its first one.
    auto *five = reader.decoderForDevice(5, 107);
    auto *six = reader.decoderForDevice(6, 107);
    ASSERT_NE(nullptr, five);
    ASSERT_NE(nullptr, six);
    EXPECT_NE(five, six);
    EXPECT_EQ(five, reader.decoderForDevice(5, 102));
    EXPECT_EQ(107, five->kind());
    // An unknown kind leaves the device undecoded, and stays so.
    EXPECT_EQ(nullptr, reader.decoderForDevice(7, 153));
    EXPECT_EQ(nullptr, reader.decoderForDevice(7, 107));
    // Kind 0 differs from an unknown kind: it settles nothing, so device 8 can still get a decoder
    // from a later packet, whereas device 7 cannot.
    EXPECT_EQ(nullptr, reader.decoderForDevice(8, 0));
    EXPECT_NE(nullptr, reader.decoderForDevice(8, 107));
}

// Single header fields of valid records are overwritten to see where the reader skips a record,
// returns it empty or ends the read. The sequence number is 1, so a packet also needs a valid
// start record before it.
TEST_F(ReaderTvlRawTest, RecordsThatDoNotFitTheirFrame)
{
    FileWriterTvl writer;
    ASSERT_TRUE(RawFileBuilder::start(writer, path("frames.tvlraw"), 1));
    writer.writeRawPacket(3, 10101, 107, noon, 1.0, gga);
    writer.close();
    const QByteArray good = RawFileBuilder::readAll(path("frames.tvlraw"));
    // Everything after the file header is this one packet record, ready to be pasted into other
    // files.
    const QByteArray packet = good.mid(256);

    QByteArray state;
    {
        Tvl::Decode::TvlStateRecord record;
        record.state = 1;
        Tvl::Decode::encodeTvlStateRecord(state, record);
    }
    // The record length at byte 0 is patched to match the cut. The framing therefore stays valid,
    // and what fails is that 60 bytes do not cover the fields of a state record.
    QByteArray shortState = state.left(60);
    TestBytes::putU32(shortState, 0, 60);

    // Bytes 6 and 7 hold the stated header size. 20 is less than the 30 bytes of fixed fields, and
    // the next variant states one byte more than the whole record.
    QByteArray smallHeader = packet;
    TestBytes::putU16(smallHeader, 6, 20);
    QByteArray bigHeader = packet;
    TestBytes::putU16(bigHeader, 6, static_cast<quint16>(packet.size() + 1));
    QByteArray zeroHeader = packet;
    TestBytes::putU16(zeroHeader, 6, 0);
    // The record length at byte 0 is what leads to the next record. A value of 5 is smaller than
    // the record's own frame, and 0 would never move the reader forward.
    QByteArray tinyLength = packet;
    TestBytes::putU32(tinyLength, 0, 5);
    QByteArray zeroLength = packet;
    TestBytes::putU32(zeroLength, 0, 0);

    // count is the number of records returned, decodedInLast the items of the last of them, and
    // secondIsUsedPacket whether the second one is a packet decoded for device 3.
    struct Case
    {
        const char *name;
        QByteArray records;
        size_t count;
        size_t decodedInLast;
        bool secondIsUsedPacket;
    };
    // With a bad header size but a good length the reader can still step on: state, empty packet
    // and good packet make 3 records, the last with 1 item. With a bad length there is no way to
    // find the next record, so just the state record is returned.
    const Case cases[] = {
        // A state record too short for its fields does not start the session.
        { "short state", shortState + packet, 2, 0, false },
        { "state", state + packet, 2, 1, true },
        // A packet whose stated header does not cover the fixed fields, or passes the
        // record's end, is returned without content.
        { "header below 30", state + smallHeader + packet, 3, 1, false },
        { "header beyond the record", state + bigHeader + packet, 3, 1, false },
        { "header size 0 ends after it", state + zeroHeader + packet, 2, 0, false },
        { "length below the frame", state + tinyLength + packet, 1, 0, false },
        { "length 0", state + zeroLength + packet, 1, 0, false },
    };
    for (const Case &c : cases) {
        RawFileBuilder::writeAll(path("bad.tvlraw"), good.left(256) + c.records);
        ReaderTvlRaw reader;
        // With decodeAll on, the packet after the short state record would decode anyway and the
        // case would show nothing.
        reader.decodeAll = false;
        ASSERT_TRUE(reader.open(path("bad.tvlraw"))) << c.name;
        const std::vector<Record> records = readAllRecords(reader);
        ASSERT_EQ(c.count, records.size()) << c.name;
        EXPECT_EQ(c.decodedInLast, records.back().items) << c.name;
        // The two bad-length cases return a single record, so there is no second one to look at.
        if (records.size() > 1) {
            EXPECT_EQ(c.secondIsUsedPacket ? 3 : 0, records[1].frame.deviceId) << c.name;
            EXPECT_EQ(c.secondIsUsedPacket ? 1u : 0u, records[1].items) << c.name;
        }
    }
}

TEST_F(ReaderTvlRawTest, ConfigurationAmongTheFirstFiveRecords)
{
    const auto configuration = RawFileBuilder::configurationWithDevices({ 11 });
    const QByteArray block = RawFileBuilder::configurationBlock(configuration);
    struct Case
    {
        int recordsBefore;
        bool found;
    };
    // The cases sit on both sides of the limit: with 4 records before it the configuration is the
    // fifth and is found, with 5 it is the sixth and is not.
    for (const Case &c : { Case { 0, true }, Case { 4, true }, Case { 5, false } }) {
        FileWriterTvl writer;
        ASSERT_TRUE(RawFileBuilder::start(writer, path("config.tvlraw"), 0));
        for (int i = 0; i < c.recordsBefore; ++i)
            writer.writeRawPacket(1, 0, 0, noon, 0.0, QByteArray("x"));
        writer.writeDataRecord(-1, 0, noon, block);
        writer.writeRawPacket(1, 0, 0, noon, 0.0, QByteArray("y"));
        writer.close();

        ReaderTvlRaw reader;
        ASSERT_TRUE(reader.open(path("config.tvlraw")));
        Tvl::SurveyConfig::SurveyConfiguration_Ptr stored;
        // The output pointer starts null and stays null when no configuration is found, which is
        // how the test tells the cases apart.
        reader.readConfiguration(stored, nullptr);
        EXPECT_EQ(c.found, stored != nullptr) << c.recordsBefore;
        EXPECT_EQ(c.found, reader.configuration().devices.getDevice(11) != nullptr);
        if (stored != nullptr) {
            EXPECT_EQ(QStringLiteral("GNSS 11"), stored->devices.getDevice(11)->getName());
        }
        // Reading the configuration does not move the reader.
        EXPECT_EQ(static_cast<size_t>(c.recordsBefore + 2), readAllRecords(reader).size());
    }
}

TEST_F(ReaderTvlRawTest, DamagedConfigurationBlocksGiveNoConfiguration)
{
    const auto configuration = RawFileBuilder::configurationWithDevices({ 11 });
    const QByteArray block = RawFileBuilder::configurationBlock(configuration);
    QByteArray hugeLength = block;
    TestBytes::putU32(hugeLength, 0, 0xF0000000u); // big-endian length read as a huge size
    QByteArray shortLength = block;
    // Byte 3 is the low byte of the block's leading big-endian length, so the stated size no
    // longer agrees with the data.
    shortLength[3] = static_cast<char>(shortLength[3] - 1);
    QByteArray brokenStream = block;
    // Byte 10 lies behind the four length bytes, in the compressed stream. The XOR with a nonzero
    // value is certain to change it.
    brokenStream[10] = static_cast<char>(brokenStream[10] ^ 0x55);
    // This block is compressed properly, so it fails later than the others, when the text is
    // parsed.
    const QByteArray notXml = Tvl::Decode::compressConfigurationBlock("not a configuration");
    // The last two payloads are shorter than the four length bytes, down to an empty one.
    for (const QByteArray &payload :
        { hugeLength, shortLength, brokenStream, notXml, QByteArray("abc"), QByteArray() }) {
        FileWriterTvl writer;
        ASSERT_TRUE(RawFileBuilder::start(writer, path("damaged.tvlraw"), 0));
        writer.writeDataRecord(-1, 0, noon, payload);
        writer.writeRawPacket(11, 10101, 107, noon, 0.0, gga);
        writer.close();
        ReaderTvlRaw reader;
        // A damaged configuration must not keep the file from opening, because its packets can
        // still be read.
        ASSERT_TRUE(reader.open(path("damaged.tvlraw")));
        Tvl::SurveyConfig::SurveyConfiguration_Ptr stored;
        reader.readConfiguration(stored, nullptr);
        EXPECT_EQ(nullptr, stored);
        // Packets are decoded by an unconfigured decoder of the recorded kind.
        const std::vector<Record> records = readAllRecords(reader);
        ASSERT_EQ(2u, records.size());
        EXPECT_EQ(1u, records[1].items);
    }
}

TEST_F(ReaderTvlRawTest, GivenConfigurationGovernsTimes)
{
    FileWriterTvl writer;
    ASSERT_TRUE(RawFileBuilder::start(writer, path("times.tvlraw"), 0));
    // The tag is 40 s after the sentence's own time.
    writer.writeRawPacket(3, 10101, 107, noon + 40.0, 1.0, gga);
    writer.close();

    // configure false leaves the reader without a configuration, so the timeTagMethod of that case
    // is not used.
    struct Case
    {
        const char *name;
        bool configure;
        int timeTagMethod;
        double expectedTime;
    };
    // Method 1 takes the recorded tag, noon + 40, and method 2 the time in the sentence, noon. A
    // device missing from the configuration behaves like method 2.
    const Case cases[] = {
        { "time tag", true, 1, noon + 40.0 },
        { "decoded time", true, 2, noon },
        { "device unknown", false, 1, noon },
    };
    for (const Case &c : cases) {
        ReaderTvlRaw reader;
        ASSERT_TRUE(reader.open(path("times.tvlraw")));
        // The configuration is given after open and before the first read, so it is in force when
        // the packet is decoded.
        if (c.configure) {
            EXPECT_TRUE(reader.setConfiguration(
                RawFileBuilder::configurationWithDevices({ 3 }, c.timeTagMethod)));
        }
        const std::vector<Record> records = readAllRecords(reader);
        ASSERT_EQ(1u, records.size()) << c.name;
        ASSERT_EQ(1u, records[0].items) << c.name;
        EXPECT_DOUBLE_EQ(c.expectedTime, records[0].itemList[0]->getTime()) << c.name;
    }
}

TEST_F(ReaderTvlRawTest, FiltersAndRecordCopies)
{
    FileWriterTvl writer;
    ASSERT_TRUE(RawFileBuilder::start(writer, path("filter.tvlraw"), 0));
    writer.writeRawPacket(3, 10101, 107, noon, 1.0, gga);
    writer.writeRawPacket(4, 10101, 107, noon, 1.0, gga);
    writer.close();
    const QByteArray bytes = RawFileBuilder::readAll(path("filter.tvlraw"));

    ReaderTvlRaw reader;
    // Both options are set before open and stay in force until they are changed.
    reader.deviceFilter = { 4 };
    reader.keepRecordBytes = true;
    ASSERT_TRUE(reader.open(path("filter.tvlraw")));
    RawReadResult result;
    reader.readNext(result);
    // A filtered packet still comes back as a record and its frame still names device 3; just the
    // decoding is left out. This differs from a packet outside a session, whose device reads 0.
    EXPECT_TRUE(result.items.empty());
    EXPECT_EQ(3, reader.currentRecord().deviceId);
    // The copy covers the whole record with its 30-byte header, not just the payload: 108 bytes
    // from offset 256.
    EXPECT_EQ(bytes.mid(256, 30 + gga.size()), reader.recordBytes());
    reader.readNext(result);
    EXPECT_EQ(1u, result.items.size());

    reader.rewind();
    // The filter is cleared as well, so the empty result can come only from decodePackets. The
    // frame is still read, as the decoder kind shows.
    reader.decodePackets = false;
    reader.deviceFilter.clear();
    reader.readNext(result);
    EXPECT_TRUE(result.items.empty());
    EXPECT_EQ(107, reader.currentRecord().decoderKind);
}

TEST_F(ReaderTvlRawTest, PingsAndPlannedLine)
{
    FileWriterTvl writer;
    ASSERT_TRUE(RawFileBuilder::start(writer, path("line.tvlraw"), 0));
    Tvl::Decode::PlannedLine line;
    line.name = QStringLiteral("Main line");
    line.lineId = 17;
    Tvl::Math::PolyLine3D vertices;
    vertices.addPoint({ 0.0, 0.0, 0.0 });
    vertices.addPoint({ 100.0, 0.0, 0.0 });
    // The second argument is the chainage of the first vertex. The line is 100 long, so the
    // chainages run from 500 to 600 while the total length stays 100.
    line.setVertices(vertices, 500.0);
    writer.writeRecord(line, noon);
    Tvl::Data::PingResult ping;
    ping.time = noon + 7.0;
    ping.beams.resize(3);
    writer.writePingResult(ping);
    writer.close();

    ReaderTvlRaw reader;
    // Asking before a file is open must leave the line empty.
    Tvl::Decode::PlannedLine none;
    reader.plannedLine(none);
    EXPECT_TRUE(none.isEmpty());
    ASSERT_TRUE(reader.open(path("line.tvlraw")));
    Tvl::Decode::PlannedLine back;
    // The line is available right after open, and fetching it does not use up its record: two
    // records are still read below.
    reader.plannedLine(back);
    EXPECT_EQ(QStringLiteral("Main line"), back.name);
    EXPECT_EQ(17, back.lineId);
    ASSERT_EQ(2u, back.vertices.count());
    EXPECT_EQ(500.0, back.chainages.front());
    EXPECT_EQ(600.0, back.chainages.back());
    // The line runs along the first axis, which as a bearing is a quarter turn.
    EXPECT_DOUBLE_EQ(M_PI / 2.0, back.bearingRadians);
    EXPECT_EQ(100.0, back.totalLength);

    const std::vector<Record> records = readAllRecords(reader);
    ASSERT_EQ(2u, records.size());
    // A stored ping is a finished result, so it arrives in resultItem and not in the item list of
    // decoded packets.
    auto decoded = std::dynamic_pointer_cast<Tvl::Data::PingResult>(records[1].resultItem);
    ASSERT_NE(nullptr, decoded);
    EXPECT_EQ(3u, decoded->beams.size());
    EXPECT_EQ(noon + 7.0, records[1].frame.packetTime);
}

TEST_F(ReaderTvlRawTest, FilesThatAreNotRawFiles)
{
    ReaderTvlRaw reader;
    EXPECT_FALSE(reader.open(path("missing.tvlraw")));
    EXPECT_FALSE(reader.isOpen());

    // 300 bytes are more than the 256-byte header, so the open fails on the content and not on the
    // size.
    RawFileBuilder::writeAll(path("junk.tvlraw"), QByteArray(300, 'j'));
    EXPECT_FALSE(reader.open(path("junk.tvlraw")));
    EXPECT_TRUE(reader.isOpen()); // a bad header leaves the file open
    reader.close();
    EXPECT_FALSE(reader.isOpen());

    RawFileBuilder::writeAll(path("empty.tvlraw"), QByteArray());
    EXPECT_FALSE(reader.open(path("empty.tvlraw")));
    RawReadResult result;
    // A failed open must still leave the reader callable. With a file size of zero, progress has
    // to be 0 rather than a division by zero.
    reader.readNext(result);
    EXPECT_EQ(RawReadResult::StatusEnd, result.status);
    EXPECT_EQ(0, reader.progressPercent());
}

TEST_F(ReaderTvlRawTest, FixRecordsComeBackAsFixResults)
{
    FileWriterTvl writer;
    ASSERT_TRUE(RawFileBuilder::start(writer, path("fixes.tvlraw"), 0));
    Tvl::Decode::TvlFixRecord fix;
    fix.fixFlags = 2;
    // The tag and the time differ by half a second, so a mix-up of the two fields would show. The
    // frame's packet time follows the time, not the tag.
    fix.timeTag = noon - 0.5;
    fix.time = noon;
    fix.fixNumber = 17;
    fix.easting = 1000.25;
    fix.northing = 2000.5;
    fix.height = -3.0;
    // The call returns the number of bytes written, here the full size of an encoded record of
    // this type.
    ASSERT_EQ(128, writer.writeEncodedRecord(fix));
    writer.close();

    ReaderTvlRaw reader;
    ASSERT_TRUE(reader.open(path("fixes.tvlraw")));
    const std::vector<Record> records = readAllRecords(reader);
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(8, records[0].type);
    const auto result = std::dynamic_pointer_cast<Tvl::Data::FixResult>(records[0].resultItem);
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(2, result->fixFlags);
    EXPECT_EQ(17, result->fixNumber);
    EXPECT_EQ(noon, result->getTime());
    EXPECT_EQ(noon - 0.5, result->timeTag);
    EXPECT_EQ(2000.5, result->northing);
    EXPECT_EQ(noon, records[0].frame.packetTime);
}

// A ping-sized packet of a kind no decoder reads makes the file one whose pings were lost.
TEST_F(ReaderTvlRawTest, SummaryTellsOfUndecodedPingSizedPackets)
{
    FileWriterTvl writer;
    ASSERT_TRUE(RawFileBuilder::start(writer, path("lost.tvlraw"), 0));
    writer.writeRawPacket(5, 10101, 107, noon + 1.0, 2.0, gga);
    // Size is what counts here: an earlier test skips a short line of kind 0 and reports no lost
    // pings, while these 2000 bytes do raise the flag. The decoded position sentence before it
    // does not clear it.
    writer.writeRawPacket(7, 0, 153, noon + 1.5, 2.5, QByteArray(2000, '\x07'));
    writer.close();

    ReaderTvlRaw reader;
    ASSERT_TRUE(reader.open(path("lost.tvlraw")));
    readAllRecords(reader);
    EXPECT_EQ(reader.readSummary().skipped(), (std::map<QString, qint64> { { "kind 153", 1 } }));
    EXPECT_TRUE(reader.readSummary().pingsUndecoded());
    reader.rewind();
    EXPECT_EQ(reader.readSummary().skippedCount(), 0);
}
