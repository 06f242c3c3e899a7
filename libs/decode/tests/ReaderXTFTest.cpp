/*
 * Tests the XTF reader on files put together from packet builders: where the data starts, which
 * packets become records, the file date, the configuration derived from the header, and sonar
 * packets embedded in XTF records. Each test writes its bytes through the fixture, opens the file
 * and then reads records, asks for a configuration or looks at the summary. Packets that the
 * reader does not decode give no record, so expected offsets and counts refer to the decoded ones.
 * Where a sonar decoder is involved, the same bytes are also decoded on their own and the two
 * results compared.
 */
#include "decode/xtf/ReaderXTF.h"

#include "KongsbergEMTestDatagrams.h"
#include "XtfTestPackets.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMbeBs.h"
#include "data/raw/RawDataMotion.h"
#include "decode/decoders/DecoderR2Sonic.h"
#include "decode/files/FileTypes.h"
#include "decode/registry/ReaderFactory.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/systems/SystemKind.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "util/ByteWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using Tvl::Decode::RawReadResult;
using Tvl::Decode::Xtf::ReaderXTF;
using Tvl::Util::ByteWriter;
using namespace XtfTestPackets;

namespace {

class ReaderXTFTest : public ::testing::Test
{
protected:
    // The file name is the same for each call, so a test should be done with one file before it
    // writes the next.
    QString write(const QByteArray &bytes)
    {
        return KongsbergEMTestDatagrams::writeTestFile(
            m_dir.path(), bytes, QStringLiteral("t.xtf"));
    }

    // The configuration is held by a shared pointer and outlives the local reader. EXPECT is used
    // because the fatal ASSERT macros need a function that returns void.
    Tvl::SurveyConfig::SurveyConfiguration_Ptr configurationOf(const QByteArray &bytes)
    {
        ReaderXTF reader;
        EXPECT_TRUE(reader.open(write(bytes)));
        Tvl::SurveyConfig::SurveyConfiguration_Ptr configuration;
        reader.readConfiguration(configuration, nullptr);
        return configuration;
    }

    QTemporaryDir m_dir;
};

// Looks at the first vehicle only, so the configuration must hold at least one.
QStringList systemNames(const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    QStringList names;
    for (const auto &system : configuration.vehicles.first().getSystems())
        names << system->getName();
    return names;
}

} // namespace

TEST_F(ReaderXTFTest, DataStartFollowsTheChannelCount)
{
    struct Case
    {
        int channels;
        qint64 start;
    };
    // The counts lie on both sides of two steps: the start moves from 1024 to 2048 between 6 and 7
    // channels, and from 2048 to 3072 between 13 and 14.
    for (const Case &c :
        { Case { 6, 1024 }, Case { 7, 2048 }, Case { 13, 2048 }, Case { 14, 3072 } }) {
        const std::vector<Channel> channels(size_t(c.channels), Channel { 1, 0, "S", 0.0f, 0.0f });
        const QByteArray head = header(channels, 0, quint16(c.channels));
        ReaderXTF reader;
        // The attitude packet behind the header gives the reader something to find. A wrong start
        // would land on other bytes, and the first read would not return a record at that offset.
        ASSERT_TRUE(reader.open(write(head + attitude())));
        EXPECT_EQ(reader.dataStart(), c.start) << c.channels;
        RawReadResult result;
        reader.readNext(result);
        EXPECT_EQ(result.status, RawReadResult::StatusRecord) << c.channels;
        EXPECT_EQ(result.offset, c.start);
    }
}

TEST_F(ReaderXTFTest, UndecodedPacketsAreSkippedAndTheFileDateComesFromThePing)
{
    const QByteArray head = header(twoHeads, 3, 1);
    // The undecoded packets, types 55 and 1, stand before and between the decoded ones, so the
    // reader has to step over them by their length.
    const QByteArray bytes = head + packet(55, 100) + attitude() + packet(1, 40) + ping();
    ReaderXTF reader;
    // The 20 trailing bytes are no packet. They must end the read without adding a third record.
    ASSERT_TRUE(reader.open(write(bytes + QByteArray(20, 'x'))));
    // The date is asked for before the first read although the ping is the last packet. Finding it
    // must not move the reader, as the offset of the first result shows.
    EXPECT_EQ(reader.fileDate(), QDate(2021, 7, 4));
    EXPECT_FALSE(reader.isLaser());
    std::vector<RawReadResult> results;
    RawReadResult result;
    for (reader.readNext(result); result.status == RawReadResult::StatusRecord;
         reader.readNext(result))
        results.push_back(result);
    ASSERT_EQ(results.size(), 2u);
    // The skipped first packet is 100 bytes long, so the attitude starts 100 bytes after the
    // header.
    EXPECT_EQ(results[0].offset, head.size() + 100);
    EXPECT_EQ(results[0].length, 64);
    EXPECT_EQ(results[0].recordType, 3);
    const auto motion = std::dynamic_pointer_cast<Tvl::Data::RawDataMotion>(results[0].items.at(0));
    ASSERT_NE(motion, nullptr);
    // 1625356800 is 2021-07-04 00:00:00 UTC, so the attitude was taken at 01:00.
    EXPECT_DOUBLE_EQ(motion->getDecodedTime(), 1625356800.0 + 3600.0);
    EXPECT_EQ(results[1].recordType, 28);
    EXPECT_NE(std::dynamic_pointer_cast<Tvl::Data::RawDataMbe>(results[1].items.at(0)), nullptr);
    // A rewind leads back to the first decoded packet, again stepping over the undecoded one
    // before it.
    reader.rewind();
    reader.readNext(result);
    EXPECT_EQ(result.offset, results[0].offset);
}

TEST_F(ReaderXTFTest, WithoutADatedPingTheFileDateIsTheFileItself)
{
    ReaderXTF reader;
    // The ping is still there but carries no usable date, so the reader has to fall back on the
    // date of the file, which was written just now.
    ASSERT_TRUE(reader.open(write(header({}, 0, 0) + attitude() + ping(750.0f, 0))));
    EXPECT_TRUE(reader.fileDate().isValid());
    EXPECT_NE(reader.fileDate(), QDate(2021, 7, 4));
    // A failed open must also give up the file that was open before, so the reader ends up closed.
    EXPECT_FALSE(reader.open(m_dir.path() + QStringLiteral("/missing.xtf")));
    EXPECT_FALSE(reader.isOpen());
}

TEST_F(ReaderXTFTest, TwoBathymetryChannelsGiveTwoHeads)
{
    const auto configuration = configurationOf(header(twoHeads, 3, 1) + ping());
    ASSERT_EQ(configuration->vehicles.size(), 1);
    const auto &vehicle = configuration->vehicles.first();
    EXPECT_EQ(vehicle.getName(), QStringLiteral("Vessel"));
    // The system is found by its type, not by its name or position. The pointer refers into the
    // configuration, which has to stay alive while it is used.
    const Tvl::SurveyConfig::SystemMultibeam *multibeam = nullptr;
    for (const auto &system : vehicle.getSystems())
        if (auto *found = dynamic_cast<const Tvl::SurveyConfig::SystemMultibeam *>(system.get()))
            multibeam = found;
    ASSERT_NE(multibeam, nullptr);
    EXPECT_EQ(multibeam->getName(), QStringLiteral("XTF-Multibeam"));
    // Two heads give model 1002; the single head of the QINSy header further down gives 1001.
    EXPECT_EQ(multibeam->getModel(), 1002);
    EXPECT_EQ(multibeam->getTransducer(0).getName(), QStringLiteral("Port head"));
    EXPECT_EQ(multibeam->getTransducer(1).getName(), QStringLiteral("Starboard head"));
    EXPECT_EQ(multibeam->getTransducer(1).getSlotId(), 2);
    EXPECT_DOUBLE_EQ(multibeam->getTransducer(0).getTxMounting().pitch, 1.0);
    EXPECT_DOUBLE_EQ(multibeam->getTransducer(0).getTxMounting().heading, 90.0);
    // The mounting position is looked up by its coordinates first and then compared by id, because
    // the transducer refers to its offset by id only.
    const auto *port
        = Tvl::SurveyConfig::findOffsetLocationAt(vehicle.getOffsets(), 3.0, -1.0, 2.0);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->getName(), QStringLiteral("XTF-MBE1"));
    EXPECT_EQ(multibeam->getTransducer(0).getTxOffsetId(), port->getId());
    EXPECT_EQ(Tvl::SurveyConfig::findOffsetLocationAt(vehicle.getOffsets(), 9.0, 0.0, 2.0), nullptr)
        << "third head ignored";
    const QStringList names = systemNames(*configuration);
    EXPECT_TRUE(names.contains(QStringLiteral("XTF-Position")));
    EXPECT_TRUE(names.contains(QStringLiteral("XTF-Motion")));
    EXPECT_TRUE(names.contains(QStringLiteral("XTF-Draft")));
    // The loop has to see all offsets before the absence of Xtf-Pos can be stated.
    bool hasPosOffset = false;
    for (const auto &offset : vehicle.getOffsets())
        hasPosOffset |= offset.getName() == QStringLiteral("Xtf-Pos");
    EXPECT_FALSE(hasPosOffset) << "antenna at the reference point reuses it";
}

TEST_F(ReaderXTFTest, LaserAndNoBathymetryConfigurations)
{
    // A single bathymetry channel would give a multibeam; here the value in the ping turns it into
    // a laser, and the two systems exclude each other.
    const std::vector<Channel> one = { { 3, 4, "Scanner", 0.5f, 1.0f } };
    const auto laser = configurationOf(header(one, 1, 0) + ping(1.5e8f));
    QStringList names = systemNames(*laser);
    EXPECT_TRUE(names.contains(QStringLiteral("Xtf-Laser")));
    EXPECT_FALSE(names.contains(QStringLiteral("XTF-Multibeam")));

    // This channel has type 1 instead of the 3 used above, so no multibeam is made, while the
    // position system still is.
    const auto none
        = configurationOf(header({ { 1, 0, "Sonar", 0.0f, 0.0f } }, 0, 1, 2.0f) + ping());
    names = systemNames(*none);
    EXPECT_FALSE(names.contains(QStringLiteral("XTF-Multibeam")));
    EXPECT_TRUE(names.contains(QStringLiteral("XTF-Position")));
    bool hasPosOffset = false;
    for (const auto &offset : none->vehicles.first().getOffsets())
        hasPosOffset |= offset.getName() == QStringLiteral("Xtf-Pos");
    // The nonzero 2.0f in the header moves the antenna off the reference point, so it needs an
    // offset of its own, unlike in the test before.
    EXPECT_TRUE(hasPosOffset);
}

TEST_F(ReaderXTFTest, BadMagicEndsTheData)
{
    QByteArray bytes = header({}, 0, 0) + attitude() + attitude();
    // With no channels the data starts at 1024 and the first attitude packet is 64 bytes long, so
    // this clears the first byte of the second packet.
    bytes[1024 + 64] = 0;
    ReaderXTF reader;
    ASSERT_TRUE(reader.open(write(bytes)));
    RawReadResult result;
    reader.readNext(result);
    EXPECT_EQ(result.status, RawReadResult::StatusRecord);
    // The reader does not search on for another valid packet; a bad start counts as the end of the
    // data.
    reader.readNext(result);
    EXPECT_EQ(result.status, RawReadResult::StatusEnd);
    // The temporary reader lives until the end of the whole expression, and the pointer is just
    // compared with null.
    EXPECT_NE(dynamic_cast<ReaderXTF *>(
                  Tvl::Decode::createRawDataReader(Tvl::Decode::FileType::Xtf, false).get()),
        nullptr);
}

namespace {

// The reader's records of a whole file.
std::vector<RawReadResult> readAll(ReaderXTF &reader)
{
    std::vector<RawReadResult> results;
    RawReadResult result;
    for (reader.readNext(result); result.status == RawReadResult::StatusRecord;
         reader.readNext(result))
        results.push_back(result);
    return results;
}

// What the R2Sonic decoder makes of the same bytes on their own.
std::shared_ptr<Tvl::Data::RawDataMbe> r2SonicReading(const QByteArray &bth0)
{
    // A new decoder for each call, so the expected values cannot depend on earlier pings.
    Tvl::Decode::DecoderR2Sonic decoder;
    Tvl::SurveyConfig::Devices::DecoderPacket packet;
    // The packet just points into the caller's bytes, which therefore have to live until decode
    // returns.
    packet.bytes = bth0.constData();
    packet.byteCount = bth0.size();
    const auto result = decoder.decode(packet);
    // Null when the decoder gives nothing or its first item is not a ping; callers check for it
    // before they compare.
    return result.items.empty()
        ? nullptr
        : std::dynamic_pointer_cast<Tvl::Data::RawDataMbe>(result.items.front());
}

} // namespace

// A QINSy recording of an R2Sonic: every type-65 packet gives a ping with the ping header's
// time and the beams the R2Sonic decoder reads from the embedded packet; positions and
// attitude come as before.
TEST_F(ReaderXTFTest, QinsyR2SonicPingsCarryTheEmbeddedBathymetry)
{
    constexpr int pings = 4;
    constexpr quint16 beams = 256;
    const Stamp start;
    ReaderXTF reader;
    ASSERT_TRUE(reader.open(write(qinsyFile(pings, beams, start))));
    EXPECT_EQ(reader.fileDate(), QDate(2021, 7, 4));
    EXPECT_FALSE(reader.isLaser());
    const std::vector<RawReadResult> results = readAll(reader);
    // Four pings, and five packets each of types 107 and 3, make 3 * 4 + 2 = 14 records.
    ASSERT_EQ(results.size(), size_t(3 * pings + 2));
    int found = 0;
    for (const RawReadResult &result : results) {
        if (result.recordType != 65)
            continue;
        ASSERT_EQ(result.items.size(), 1u) << "no sensor depth in these headers";
        const auto ping = std::dynamic_pointer_cast<Tvl::Data::RawDataMbe>(result.items.front());
        ASSERT_NE(ping, nullptr);
        // The builder is given the same ping number and beam count as the file, so these bytes
        // should equal the embedded ones: the third ping is number 1002.
        const auto expected = r2SonicReading(bathymetry(quint32(1000 + found), beams));
        ASSERT_NE(expected, nullptr);
        // 10:20:30.007 on 2021-07-04, 100 ms apart.
        EXPECT_NEAR(ping->getDecodedTime(), start.seconds() + 0.007 + 0.1 * found, 0.001);
        EXPECT_EQ(ping->getSource().second, 0) << "the channel's sub-channel";
        EXPECT_EQ(ping->pingNumber(), quint32(1000 + found));
        EXPECT_DOUBLE_EQ(ping->soundVelocity(), 1500.0);
        ASSERT_EQ(ping->beams().size(), size_t(beams));
        // The beams are compared for exact equality because the same bytes should pass through the
        // same decoding. The hand values below guard against an error that both sides would share.
        for (size_t b = 0; b < beams; ++b) {
            const Tvl::Data::MbeBeam &got = ping->beams()[b];
            const Tvl::Data::MbeBeam &want = expected->beams()[b];
            EXPECT_EQ(got.beamNumber, want.beamNumber);
            EXPECT_EQ(got.beamAngle, want.beamAngle);
            EXPECT_EQ(got.tiltAngle, want.tiltAngle);
            EXPECT_EQ(got.travelTime, want.travelTime);
            EXPECT_EQ(got.intensity, want.intensity);
            EXPECT_EQ(got.flags, want.flags);
        }
        // Hand values of the first and last beams: +-60 degrees, 0.08 s.
        EXPECT_NEAR(ping->beams().front().beamAngle, 60.0, 1e-4);
        EXPECT_NEAR(ping->beams().back().beamAngle, -60.0, 1e-4);
        EXPECT_NEAR(ping->beams().front().travelTime, 0.08, 1e-5);
        ++found;
    }
    // Without this, a file whose packets all had another type would skip every check in the loop.
    EXPECT_EQ(found, pings);

    const Tvl::Decode::RawReadSummary summary = reader.readSummary();
    // The key joins the XTF packet type and the name of the embedded packet. at() throws when a
    // key is missing, so a miscounted kind fails instead of reading as zero.
    EXPECT_EQ(summary.read().at(QStringLiteral("65 BTH0")), pings);
    EXPECT_EQ(summary.read().at(QStringLiteral("107")), pings + 1);
    EXPECT_EQ(summary.read().at(QStringLiteral("3")), pings + 1);
    EXPECT_EQ(summary.pingCount(), pings);
    EXPECT_EQ(summary.skippedCount(), 0);
}

// One R2Sonic decoder serves the whole file, so that a ping's snippets find its bathymetry;
// a rewind replays the same.
TEST_F(ReaderXTFTest, R2SonicSnippetsCentreOnTheirPingsBathymetry)
{
    using R2SonicTestPackets::FootprintPing;
    const Stamp t;
    ReaderXTF reader;
    // The bathymetry of ping 77 comes first, in a type-65 packet, and its snippets follow in a
    // type-68 packet with the same ping number. That number and this order let the decoder match
    // the two.
    ASSERT_TRUE(
        reader.open(write(qinsyHeader() + embeddedPing(t, 77, FootprintPing::bathymetry(), 65)
            + embeddedPing(t.plus(10), 77, FootprintPing::snippets(), 68))));
    // The second pass runs after the rewind at the end of the first and has to give the same
    // values, so nothing left from the first pass may disturb it.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const std::vector<RawReadResult> results = readAll(reader);
        ASSERT_EQ(results.size(), 2u);
        ASSERT_EQ(results[1].recordType, 68);
        ASSERT_EQ(results[1].items.size(), 1u);
        const auto backscatter
            = std::dynamic_pointer_cast<Tvl::Data::RawDataMbeBs>(results[1].items.front());
        ASSERT_NE(backscatter, nullptr);
        const Tvl::Data::BsBeam &beam = backscatter->beams()[0];
        // The detection sample belongs to the bathymetry packet; reading 200 here shows that the
        // snippets were matched with it.
        EXPECT_EQ(beam.detectionSample(), 200);
        EXPECT_NEAR(FootprintPing::footprintMean(beam), FootprintPing::meanAtTheDetection, 1e-9);
        reader.rewind();
    }
}

// The configuration built from such a header has the head the pings need: its slot is their
// sub-channel, offset and mounting from the channel record.
TEST_F(ReaderXTFTest, QinsyHeaderGivesTheMultibeamHead)
{
    // One ping of eight beams is enough, since the test looks at what the header says about the
    // head.
    const auto configuration = configurationOf(qinsyFile(1, 8));
    ASSERT_EQ(configuration->vehicles.size(), 1);
    const auto &vehicle = configuration->vehicles.first();
    const Tvl::SurveyConfig::SystemMultibeam *multibeam = nullptr;
    for (const auto &system : vehicle.getSystems())
        if (auto *found = dynamic_cast<const Tvl::SurveyConfig::SystemMultibeam *>(system.get()))
            multibeam = found;
    ASSERT_NE(multibeam, nullptr);
    EXPECT_EQ(multibeam->getModel(), 1001);
    const Tvl::SurveyConfig::TransducerSetup &head = multibeam->getTransducer(0);
    EXPECT_EQ(head.getName(), QStringLiteral("R2Sonic 2024"));
    // Slot 0 equals the sub-channel that the pings report as the second part of their source,
    // which is how a ping finds its head.
    EXPECT_EQ(head.getSlotId(), 0);
    EXPECT_DOUBLE_EQ(head.getTxMounting().heading, 90.0);
    EXPECT_DOUBLE_EQ(head.getTxMounting().pitch, 0.0);
    const auto *offset
        = Tvl::SurveyConfig::findOffsetLocationAt(vehicle.getOffsets(), 1.0, 0.5, 2.0);
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(head.getTxOffsetId(), offset->getId());
}

// Packets the decoder does not read are counted by kind; a file whose only ping-sized packets
// are undecoded says so.
TEST_F(ReaderXTFTest, SummaryNamesTheSkippedKinds)
{
    const Stamp t;
    // A well-formed embedded packet with a name, but of a kind from which no ping is decoded. It
    // is therefore skipped under its name.
    const QByteArray waterColumn = R2SonicTestPackets::Packet("WCD0")
                                       .section("H0", R2SonicTestPackets::PingHeader().body())
                                       .bytes();
    // skipped lists the expected kinds with their counts; undecoded says whether the file as a
    // whole should count as one whose pings were lost.
    struct Case
    {
        const char *name;
        QByteArray body;
        std::map<QString, qint64> skipped;
        bool undecoded;
    };
    // Unknown types that are not taken for pings raise no flag, whatever their number. In the
    // second case both packets could hold pings and none was decoded, so the flag is set. In the
    // third, one decoded ping is enough to clear it, although the water column packet is still
    // counted as skipped.
    const Case cases[] = {
        { "unknown types", packet(201, 300) + packet(201, 40) + packet(99, 20),
            { { "201", 2 }, { "99", 1 } }, false },
        { "only unknown pings",
            embeddedPing(t, 1, QByteArray(400, '\x01'), 66) + embeddedPing(t, 2, waterColumn, 68),
            { { "66", 1 }, { "68 WCD0", 1 } }, true },
        { "a ping beside them",
            embeddedPing(t, 2, waterColumn, 68) + embeddedPing(t, 1, bathymetry(1, 8)),
            { { "68 WCD0", 1 } }, false },
    };
    for (const Case &c : cases) {
        ReaderXTF reader;
        // The attitude packet gives each case one decoded record, so the read count is 1 before
        // the rewind and must fall to 0 after it.
        ASSERT_TRUE(reader.open(write(qinsyHeader() + attitudeAt(t, 0.0f) + c.body)));
        readAll(reader);
        const Tvl::Decode::RawReadSummary summary = reader.readSummary();
        EXPECT_EQ(summary.skipped(), c.skipped) << c.name;
        EXPECT_EQ(summary.read().at(QStringLiteral("3")), 1) << c.name;
        EXPECT_EQ(summary.pingsUndecoded(), c.undecoded) << c.name;
        // The warning text is empty exactly when the flag is not set, so the two must agree in
        // each case.
        EXPECT_EQ(summary.undecodedPingsWarning(QStringLiteral("t.xtf")).isEmpty(), !c.undecoded)
            << c.name;
        reader.rewind();
        EXPECT_EQ(reader.readSummary().readCount(), 0) << "counting starts again";
    }
    ReaderXTF reader;
    ASSERT_TRUE(reader.open(write(qinsyHeader() + attitudeAt(t, 0.0f) + packet(201, 300)
        + packet(201, 300) + embeddedPing(t, 2, waterColumn, 68))));
    readAll(reader);
    EXPECT_EQ(reader.readSummary().text(QStringLiteral("t.xtf")),
        QStringLiteral("t.xtf: read 1 records (3: 1), skipped 3 (201: 2, 68 WCD0: 1)"));
    // The two numbers differ on purpose: three packets were skipped, but just the type-68 one
    // could hold a ping, so the warning counts 1 while still listing all skipped kinds.
    EXPECT_EQ(reader.readSummary().undecodedPingsWarning(QStringLiteral("t.xtf")),
        QStringLiteral("t.xtf gave no ping: 1 records that could hold pings were not decoded "
                       "(201: 2, 68 WCD0: 1)"));
}
