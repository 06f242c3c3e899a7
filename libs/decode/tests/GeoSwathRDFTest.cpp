/*
 * Tests GeoSwath RDF decoding at three levels: GeoSwathRDFParser turns the bytes of one ping
 * record into data items, DecoderGeoSwath adds settings and packet times, and RawReaderGeoSwathRDF
 * steps through a file with its header. The records are built in memory, so a test changes one
 * property of a Ping and looks at the outcome. The parser carries the last sound velocity from
 * ping to ping, which makes the order of calls matter. Each item names a device and a slot, and
 * the configuration given by the reader uses the same slots, so the two have to change together.
 */
#include "decode/decoders/DecoderGeoSwath.h"
#include "decode/geoswath/GeoSwathRDFConfigReader.h"
#include "decode/geoswath/GeoSwathRDFParser.h"
#include "decode/geoswath/RawReaderGeoSwathRDF.h"

#include "GeoSwathTestRecords.h"
#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataSbe.h"
#include "decode/decoders/DecoderRegistry.h"
#include "decode/files/FileTypes.h"
#include "decode/registry/FileUtilities.h"
#include "decode/registry/ReaderFactory.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/validation/ConfigValidator.h"
#include "surveyconfig/vehicle/Vehicle.h"

#include "CutWhileRead.h"
#include "testing/ChangedWhileReadText.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace GeoSwathTestRecords;
using Tvl::Decode::DecoderGeoSwath;
using Tvl::Decode::GeoSwathRDFParser;
using Tvl::Decode::RawReaderGeoSwathRDF;
using Tvl::Decode::RawReadResult;
namespace SC = Tvl::SurveyConfig;
namespace D = Tvl::Data;

namespace {

// Parses one record as device 9 and checks the rule for the consumed count: the whole record if
// there are items, otherwise 0. It therefore suits only records that fill the bytes exactly.
std::vector<D::IData_Ptr> parse(GeoSwathRDFParser &parser, const QByteArray &bytes)
{
    std::vector<D::IData_Ptr> items;
    // Starts at a value that the parser would not report, so a count that was never set is
    // noticed.
    qint64 consumed = -1;
    parser.parsePing(items, bytes.constData(), bytes.size(), consumed, 9);
    EXPECT_EQ(consumed, items.empty() ? 0 : bytes.size());
    return items;
}

// Gives null when the item is of another type, which the tests check before they use the result.
template <typename T> std::shared_ptr<T> as(const D::IData_Ptr &item)
{
    return std::dynamic_pointer_cast<T>(item);
}

// Finds the swath wherever it stands in the list. The pointer belongs to the items, so the vector
// must outlive its use.
const D::RawDataMbe *swathOf(const std::vector<D::IData_Ptr> &items)
{
    for (const auto &item : items)
        if (auto *mbe = dynamic_cast<const D::RawDataMbe *>(item.get()))
            return mbe;
    return nullptr;
}

// Expects a RawDataAux item with at least one value; the tests confirm the type before they call
// it.
double firstValue(const D::IData_Ptr &item)
{
    return as<D::RawDataAux>(item)->values().at(0).value.toDouble();
}

} // namespace

TEST(GeoSwathRDFParserTest, EveryBlockGivesItsItemsInTheirOrder)
{
    // The flags stand for position time from GPS, heave in the attitude, and waiting for the first
    // sound velocity; the number is the model frequency.
    GeoSwathRDFParser parser(true, false, false, 250000.0);
    const std::vector<D::IData_Ptr> items = parse(parser, record(fullPing()));
    // Position, heading, attitude, draft, sound velocity, two depths, swath.
    ASSERT_EQ(items.size(), 8u);

    const auto position = as<D::RawDataPos>(items[0]);
    ASSERT_NE(nullptr, position);
    // The device number passed to the parser comes first, followed by the slot.
    EXPECT_EQ(position->getSource(), D::IRawData::Source(9, 0));
    // A position has two times: the tag from the record's time field, .75, and the decoded time,
    // .5, taken from the GPS time because the first flag is set.
    EXPECT_DOUBLE_EQ(position->getTimeTag(), 1600000000.75);
    EXPECT_DOUBLE_EQ(position->getDecodedTime(), 1600000000.5);
    EXPECT_DOUBLE_EQ(position->getX(), 500000.5);
    EXPECT_DOUBLE_EQ(position->getY(), 5800000.25);
    EXPECT_DOUBLE_EQ(position->getZ(), 12.5);
    EXPECT_EQ(position->getPositionMode(), 4);

    const auto heading = as<D::RawDataMotion>(items[1]);
    ASSERT_NE(nullptr, heading);
    // Heading and attitude are both motion items and differ by slot, 1 for the heading and 0 for
    // the attitude.
    EXPECT_EQ(heading->getSource().second, 1);
    EXPECT_DOUBLE_EQ(heading->getHeading(), 271.5);
    EXPECT_DOUBLE_EQ(heading->getTimeTag(), 1600000002.0);

    const auto attitude = as<D::RawDataMotion>(items[2]);
    ASSERT_NE(nullptr, attitude);
    EXPECT_EQ(attitude->getSource().second, 0);
    EXPECT_DOUBLE_EQ(attitude->getRoll(), 1.5);
    EXPECT_DOUBLE_EQ(attitude->getPitch(), -2.5);
    // Heave only when asked for; the draft item carries it anyway.
    EXPECT_DOUBLE_EQ(attitude->getHeave(), 0.0);
    const auto draft = as<D::RawDataAux>(items[3]);
    ASSERT_NE(nullptr, draft);
    EXPECT_EQ(draft->getSource().second, 1);
    // The heave value is given out as a draft in a separate item, so it is available even while
    // the attitude shows 0.
    EXPECT_EQ(draft->values().at(0).itemType, SC::ObsDraft);
    EXPECT_EQ(draft->values().at(0).unitCode, 100);
    EXPECT_DOUBLE_EQ(firstValue(items[3]), 0.25);

    const auto velocity = as<D::RawDataAux>(items[4]);
    ASSERT_NE(nullptr, velocity);
    EXPECT_EQ(velocity->values().at(0).itemType, SC::ObsSoundVelocity);
    EXPECT_EQ(velocity->values().at(0).unitCode, 200);
    EXPECT_DOUBLE_EQ(firstValue(items[4]), 1450.0);
    // The parser keeps the velocity; the depths and the swath that follow in this ping carry the
    // same 1450.
    EXPECT_DOUBLE_EQ(parser.soundVelocity, 1450.0);

    const auto first = as<D::RawDataSbe>(items[5]);
    const auto second = as<D::RawDataSbe>(items[6]);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    // The two depths are told apart by slots 1 and 2.
    EXPECT_EQ(first->getSource().second, 1);
    EXPECT_EQ(second->getSource().second, 2);
    EXPECT_DOUBLE_EQ(first->getDepth(), 10.5);
    EXPECT_DOUBLE_EQ(second->getDepth(), 11.5);
    EXPECT_DOUBLE_EQ(second->getSoundVelocity(), 1450.0);

    const auto swath = as<D::RawDataMbe>(items[7]);
    ASSERT_NE(nullptr, swath);
    // The slot of a swath is the side from the ping header, here 1.
    EXPECT_EQ(swath->getSource(), D::IRawData::Source(9, 1));
    EXPECT_EQ(swath->pingNumber(), 77u);
    EXPECT_EQ(swath->pingFlags() & 512, 512);
    EXPECT_DOUBLE_EQ(swath->getDecodedTime(), 1600000000.0);
    EXPECT_DOUBLE_EQ(swath->soundVelocity(), 1450.0);
    EXPECT_EQ(swath->txFrequency(), 250000);
    ASSERT_EQ(swath->beams().size(), 2u);
    const D::MbeBeam &beam = swath->beams()[0];
    EXPECT_EQ(beam.beamNumber, 1);
    // asin(0.5) = 30 deg at 1500 m/s, bent to asin(sin 30 * 1450 / 1500) at the measured velocity.
    EXPECT_NEAR(beam.beamAngle, 28.903334539847307, 1e-5);
    // The travel time follows the model frequency: 0.004 s at 250000 here and 0.002 s at 500000 in
    // the tests below, a product of 1000 both times.
    EXPECT_DOUBLE_EQ(beam.travelTime, 0.004);
    EXPECT_FLOAT_EQ(beam.intensity, 291.0f);
    EXPECT_FLOAT_EQ(beam.quality, 0.0f);
    EXPECT_EQ(beam.flags & 0x100, 0);
    // Amplitude word 0xF123: reflectivity 291, quality 15, invalid.
    EXPECT_FLOAT_EQ(swath->beams()[1].intensity, 291.0f);
    // The low twelve bits, 0x123, are 291 and the top four, 0xF, are 15. The bit 0x100 in the
    // flags marks the beam as invalid, and the first beam must not have it.
    EXPECT_FLOAT_EQ(swath->beams()[1].quality, 15.0f);
    EXPECT_EQ(swath->beams()[1].flags & 0x100, 0x100);
}

TEST(GeoSwathRDFParserTest, FullPhaseIsNinetyDegreesToItsSide)
{
    // A phase of 32000 is full scale, so 8000 gives asin(8000 / 32000) = asin(0.25), about 14.48
    // degrees. Side 0 turns the sign round. 32767 / 32000 is above 1, where asin has no result,
    // hence the limit.
    const struct
    {
        quint8 side;
        qint16 phase;
        float angle;
    } cases[] = {
        { 1, 32000, 90.0f },
        { 0, 32000, -90.0f },
        { 1, -32000, -90.0f },
        { 1, 32767, 90.0f }, // clamped before asin
        { 0, 8000, -14.477512185929925f },
        { 1, 0, 0.0f },
    };
    for (const auto &c : cases) {
        // A new parser for each case, so that no sound velocity is carried over.
        GeoSwathRDFParser parser(true, false, false, 250000.0);
        Ping ping;
        ping.side = c.side;
        // One sample is enough, as only the angle is compared.
        ping.samples = { { 100, c.phase, 0 } };
        const std::vector<D::IData_Ptr> items = parse(parser, record(ping));
        const D::RawDataMbe *swath = swathOf(items);
        ASSERT_NE(nullptr, swath) << c.phase;
        EXPECT_NEAR(swath->beams()[0].beamAngle, c.angle, 1e-4) << int(c.side) << " " << c.phase;
        // Without a sound velocity: 1500 and the angle unbent.
        EXPECT_DOUBLE_EQ(swath->soundVelocity(), 1500.0);
        EXPECT_EQ(swath->getSource().second, c.side);
    }
}

TEST(GeoSwathRDFParserTest, WaitingForASoundVelocityHoldsBackDepthsAndSwath)
{
    Ping ping = fullPing();
    // The depths and samples stay in the record, so what is missing from the result was held back
    // and not absent.
    ping.velocities.clear();
    // A parser made without arguments waits for the first sound velocity.
    GeoSwathRDFParser waiting;
    // Position, heading, attitude, draft only.
    EXPECT_EQ(parse(waiting, record(ping)).size(), 4u);

    // A velocity in a later ping is kept for the pings after it.
    Ping velocityOnly;
    // This ping holds nothing but a velocity, and so gives that one item.
    velocityOnly.velocities = { { 1490.0f, 1.0 } };
    EXPECT_EQ(parse(waiting, record(velocityOnly)).size(), 1u);
    // Seven instead of eight: the depths and the swath now come, using the velocity kept from the
    // ping before, but this record has no velocity item of its own.
    EXPECT_EQ(parse(waiting, record(ping)).size(), 7u);

    // No samples: no swath, the other blocks still read.
    Ping noSamples = fullPing();
    noSamples.samples.clear();
    // Heave is switched on here, and the attitude below shows the 0.25 that was 0 in the first
    // test.
    GeoSwathRDFParser parser(true, true, false, 250000.0);
    const std::vector<D::IData_Ptr> items = parse(parser, record(noSamples));
    EXPECT_EQ(items.size(), 7u);
    EXPECT_EQ(nullptr, swathOf(items));
    EXPECT_DOUBLE_EQ(as<D::RawDataMotion>(items[2])->getHeave(), 0.25);
}

TEST(GeoSwathRDFParserTest, RecordsThatDoNotFitAreRefused)
{
    const QByteArray good = record(fullPing());
    QByteArray wrongSide = good;
    // Byte 36 of the record holds the side, for which only 0 and 1 are accepted.
    wrongSide[36] = 2;
    QByteArray moreSamples = good;
    moreSamples[32] = 50; // blocks past the data length
    QByteArray negative = good;
    // Byte 19 is the highest byte of the data length in little-endian order, so 0x80 sets the sign
    // bit.
    negative[19] = char(0x80);
    // The number of available bytes is listed separately from the bytes, so a complete record can
    // be offered as one byte short. The ping header takes 64 bytes, and 63 is the longest input
    // that cannot hold it.
    const struct
    {
        const char *what;
        QByteArray bytes;
        qint64 available;
    } cases[] = {
        { "side above 1", wrongSide, wrongSide.size() },
        { "blocks past the data", moreSamples, moreSamples.size() },
        { "negative data length", negative, negative.size() },
        { "record past the bytes given", good, good.size() - 1 },
        { "no full ping header", good.left(63), 63 },
    };
    for (const auto &c : cases) {
        GeoSwathRDFParser parser(true, false, false, 250000.0);
        std::vector<D::IData_Ptr> items;
        // Preset to -1, so the 0 expected below must have been written by the parser. It tells the
        // caller that nothing was taken.
        qint64 consumed = -1;
        parser.parsePing(items, c.bytes.constData(), c.available, consumed, 0);
        EXPECT_TRUE(items.empty()) << c.what;
        EXPECT_EQ(consumed, 0) << c.what;
    }
}

TEST(DecoderGeoSwathTest, SettingsAndPacketTimes)
{
    // Made through the registry by its number and then cast, because the parser settings can be
    // seen only on the concrete type.
    const std::unique_ptr<Tvl::SurveyConfig::Devices::IDecoder> created
        = Tvl::Decode::createDecoder(140);
    auto *decoder = dynamic_cast<DecoderGeoSwath *>(created.get());
    ASSERT_NE(nullptr, decoder);
    EXPECT_EQ(decoder->kind(), 140);
    EXPECT_EQ(decoder->groupingMode(), 0);
    EXPECT_EQ(decoder->fragmentSize(), 0);
    // These are the values before any configure call: the nominal frequency, and heave switched
    // on.
    EXPECT_DOUBLE_EQ(decoder->parser().modelFrequency, 250000.0);
    EXPECT_TRUE(decoder->parser().decodeHeave);

    Tvl::SurveyConfig::Devices::sDriverSettings settings;
    // A frequency of 0 is not taken over, so the nominal 250000 remains.
    settings.detailedSettings[QStringLiteral("ModelFrequency")] = 0;
    settings.detailedSettings[QStringLiteral("DecodeHeave")] = false;
    decoder->configure(settings, {});
    EXPECT_DOUBLE_EQ(decoder->parser().modelFrequency, 250000.0);
    EXPECT_FALSE(decoder->parser().decodeHeave);
    // This setting was not in the map and keeps its default.
    EXPECT_TRUE(decoder->parser().waitForFirstSV);

    Ping ping = fullPing();
    ping.velocities.clear();
    // The packet holds a bare pointer into these bytes, so they must live until the last decode
    // call.
    const QByteArray bytes = record(ping);
    Tvl::SurveyConfig::Devices::DecoderPacket packet;
    packet.deviceId = 4;
    packet.timeTag = 1700000000.0;
    packet.bytes = bytes.constData();
    packet.byteCount = bytes.size();
    Tvl::SurveyConfig::Devices::DecodeResult result = decoder->decode(packet);
    EXPECT_EQ(result.decoderKind, 140);
    // The same number appears as the record type in the file reader.
    EXPECT_EQ(result.messageId, 10585);
    EXPECT_EQ(result.status, 0);
    // No velocity has arrived and the decoder is still waiting, so the packet gives only position,
    // heading, attitude and draft.
    EXPECT_EQ(nullptr, swathOf(result.items));
    ASSERT_EQ(result.items.size(), 4u);
    for (const auto &item : result.items) {
        auto raw = std::dynamic_pointer_cast<D::IRawData>(item);
        ASSERT_NE(nullptr, raw);
        // The time tag from the packet replaces the times in the record for each item, and the
        // device number comes from the packet as well.
        EXPECT_DOUBLE_EQ(raw->getTimeTag(), 1700000000.0);
        EXPECT_EQ(raw->getSource().first, 4);
    }
    // The position keeps its GPS time as decoded time.
    EXPECT_DOUBLE_EQ(as<D::RawDataPos>(result.items[0])->getDecodedTime(), 1600000000.5);

    settings.detailedSettings[QStringLiteral("ModelFrequency")] = 500000;
    // With waiting switched off, the very same packet now gives a swath.
    settings.detailedSettings[QStringLiteral("WaitForFirstSV")] = false;
    decoder->configure(settings, {});
    result = decoder->decode(packet);
    const D::RawDataMbe *swath = swathOf(result.items);
    ASSERT_NE(nullptr, swath);
    EXPECT_EQ(swath->txFrequency(), 500000);
    // Half of the 0.004 s seen at 250000, because the frequency has doubled.
    EXPECT_DOUBLE_EQ(swath->beams()[0].travelTime, 0.002);

    // Ten bytes cannot hold a ping header; the decoder reports status 1 and gives no items.
    packet.byteCount = 10;
    result = decoder->decode(packet);
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.items.empty());
}

// Supplies a temporary folder for the files of one test, which QTemporaryDir deletes with its
// contents at the end.
class RawReaderGeoSwathRDFTest : public ::testing::Test
{
protected:
    QString write(const QByteArray &bytes)
    {
        // Each call takes the next number, so a new file never overwrites one that a reader may
        // still have open.
        const QString path = m_dir.filePath(QStringLiteral("f%1.rdf").arg(++m_count));
        // The file is closed when the function returns, so the bytes are written out before the
        // caller opens the path.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir m_dir;
    int m_count = 0;
};

TEST_F(RawReaderGeoSwathRDFTest, PingRecordsFollowTheFileHeader)
{
    Ping port = fullPing();
    port.side = 0;
    Ping rejected = fullPing();
    // Side 3 is refused by the parser, but the length of the record is intact, so the reader can
    // find the next one.
    rejected.side = 3;
    const QByteArray first = record(fullPing());
    // Header, good ping, refused ping, good ping of the other side, and the first 100 bytes of a
    // fourth.
    const QByteArray bytes = fileHeader(500000, 0) + first + record(rejected) + record(port)
        + record(fullPing()).left(100);
    auto created = Tvl::Decode::createRawDataReader(Tvl::Decode::FileType::GeoSwathRdf, false);
    auto *reader = dynamic_cast<RawReaderGeoSwathRDF *>(created.get());
    ASSERT_NE(nullptr, reader);
    EXPECT_EQ(reader->progressPercent(), 0);
    ASSERT_TRUE(reader->open(write(bytes)));
    // Unlike DecoderGeoSwath, the file reader neither waits for a velocity nor puts heave in the
    // attitude. The GPS position time depends on the header: the 0 passed to fileHeader turns it
    // off, and the default header in the next test turns it on.
    EXPECT_FALSE(reader->parser().waitForFirstSV);
    EXPECT_FALSE(reader->parser().decodeHeave);
    EXPECT_FALSE(reader->parser().decodePosTimeFromGPS);
    EXPECT_DOUBLE_EQ(reader->parser().modelFrequency, 500000.0);

    std::vector<RawReadResult> records;
    // The limit of ten keeps the loop finite should the reader fail to report an end.
    for (RawReadResult result; records.size() < 10;) {
        reader->readNext(result);
        if (result.status != RawReadResult::StatusRecord)
            break;
        records.push_back(result);
    }
    // The cut-off last ping ends the reading.
    ASSERT_EQ(records.size(), 3u);
    // The file header takes 544 bytes, so the first ping starts there.
    EXPECT_EQ(records[0].offset, 544);
    EXPECT_EQ(records[0].length, first.size());
    EXPECT_EQ(records[0].recordType, 10585);
    ASSERT_EQ(records[0].items.size(), 8u);
    // Position times from the time field for this file.
    EXPECT_DOUBLE_EQ(as<D::RawDataPos>(records[0].items[0])->getDecodedTime(), 1600000000.75);
    // The rejected side is stepped over without items.
    EXPECT_EQ(records[1].offset, 544 + first.size());
    EXPECT_TRUE(records[1].items.empty());
    EXPECT_EQ(records[1].recordType, 10585);
    EXPECT_EQ(swathOf(records[2].items)->getSource().second, 0);
    // The frequency came from the file header, 500000, which again gives 0.002 s.
    EXPECT_DOUBLE_EQ(swathOf(records[2].items)->beams()[0].travelTime, 0.002);

    // Goes back to the first ping behind the header, not to the start of the file.
    reader->rewind();
    RawReadResult again;
    reader->readNext(again);
    EXPECT_EQ(again.offset, 544);

    // Read to the end: 100 percent.
    const QByteArray whole = fileHeader() + first;
    // The same reader is opened on another file without being closed first.
    ASSERT_TRUE(reader->open(write(whole)));
    reader->readNext(again);
    EXPECT_EQ(again.status, RawReadResult::StatusRecord);
    // The progress reaches 100 with the last record, one call before the end is reported.
    EXPECT_EQ(reader->progressPercent(), 100);
    reader->readNext(again);
    EXPECT_EQ(again.status, RawReadResult::StatusEnd);
    reader->close();
    EXPECT_FALSE(reader->isOpen());
    // A closed reader reports 0 again, although it had read everything.
    EXPECT_EQ(reader->progressPercent(), 0);
}

TEST_F(RawReaderGeoSwathRDFTest, AShortFileHasNoHeaderAndAZeroFrequencyKeepsTheNominal)
{
    RawReaderGeoSwathRDF reader;
    EXPECT_FALSE(reader.open(m_dir.filePath(QStringLiteral("missing.rdf"))));
    EXPECT_FALSE(reader.isOpen());
    // 543 bytes is one short of the header. open answers false while the file itself stays open,
    // so its return value, not isOpen, tells whether there is a header to work with.
    EXPECT_FALSE(reader.open(write(QByteArray(543, '\0'))));
    EXPECT_TRUE(reader.isOpen());

    ASSERT_TRUE(reader.open(write(fileHeader(0) + record(fullPing()))));
    // A header frequency of 0 is ignored, just as in the decoder settings.
    EXPECT_DOUBLE_EQ(reader.parser().modelFrequency, 250000.0);
    EXPECT_TRUE(reader.parser().decodePosTimeFromGPS);
}

TEST_F(RawReaderGeoSwathRDFTest, TheConfigurationIsFixedOnTheParserSlots)
{
    RawReaderGeoSwathRDF reader;
    ASSERT_TRUE(reader.open(write(fileHeader() + record(fullPing()))));
    SC::SurveyConfiguration_Ptr configuration;
    // Null for the seen slots means no filter, so all the systems are kept.
    reader.readConfiguration(configuration, nullptr);
    ASSERT_EQ(configuration->vehicles.size(), 1);
    EXPECT_EQ(configuration->computationSettings.size(), 1u);
    const SC::Vehicle &vehicle = configuration->vehicles.first();
    EXPECT_EQ(vehicle.getId(), 1);
    EXPECT_EQ(vehicle.getName(), QStringLiteral("GeoSwath Vehicle"));

    // Id, name and slot of each system. The slots repeat those the parser gives its items:
    // position and attitude 0, heading and draft 1. A slot changed on one side only would leave
    // the data without its system.
    const struct
    {
        int32_t id;
        const char *name;
        int32_t slot;
    } systems[] = { { 1, "PosENH", 0 }, { 2, "GeoSwath", 0 }, { 3, "MRU", 0 }, { 4, "Gyro", 1 },
        { 5, "Draft (from Heave)", 1 }, { 6, "MiniSVS", 0 } };
    ASSERT_EQ(vehicle.getSystems().size(), 6);
    for (const auto &expected : systems) {
        // Looked up by id, so the order in the list does not matter; the id is printed when a
        // system is missing.
        const SC::SystemBase *system = vehicle.getSystems().findSystemById(expected.id).get();
        ASSERT_NE(nullptr, system) << expected.id;
        EXPECT_EQ(system->getName(), QLatin1String(expected.name));
        EXPECT_EQ(system->getSlotId(), expected.slot) << expected.name;
    }
    const auto *multibeam
        = dynamic_cast<const SC::SystemMultibeam *>(vehicle.getSystems().findSystemById(2).get());
    ASSERT_NE(nullptr, multibeam);
    EXPECT_EQ(multibeam->getModel(), 1002);
    // Two heads, with mounting rolls of 60 and -60 degrees, on the offsets 3 and 4. The slot of
    // the second one is 1, the same number the parser takes from the side of a starboard ping.
    ASSERT_EQ(multibeam->getTransducerCount(), 2);
    EXPECT_EQ(multibeam->getTransducer(0).getTxOffsetId(), 3);
    EXPECT_DOUBLE_EQ(multibeam->getTransducer(0).getTxMounting().roll, 60.0);
    EXPECT_EQ(multibeam->getTransducer(1).getRxOffsetId(), 4);
    EXPECT_EQ(multibeam->getTransducer(1).getSlotId(), 1);
    EXPECT_DOUBLE_EQ(multibeam->getTransducer(1).getRxMounting().roll, -60.0);
    const auto *mru
        = dynamic_cast<const SC::SystemMotion *>(vehicle.getSystems().findSystemById(3).get());
    ASSERT_NE(nullptr, mru);
    // The motion data is split between two systems as it is between the parser's two motion items:
    // pitch and heave from this one, heading from the gyro.
    EXPECT_TRUE(mru->isPitchEnabled());
    EXPECT_TRUE(mru->isHeaveEnabled());
    EXPECT_FALSE(mru->isHeadingEnabled());
    const auto *gyro
        = dynamic_cast<const SC::SystemMotion *>(vehicle.getSystems().findSystemById(4).get());
    ASSERT_NE(nullptr, gyro);
    EXPECT_TRUE(gyro->isHeadingEnabled());
    EXPECT_FALSE(gyro->isRollEnabled());
    const auto *positioning
        = dynamic_cast<const SC::SystemPositioning *>(vehicle.getSystems().findSystemById(1).get());
    ASSERT_NE(nullptr, positioning);
    EXPECT_EQ(positioning->getCoordinateMode(), 2);

    // "GPS" is used by nothing and goes.
    std::vector<int32_t> offsetIds;
    for (const SC::OffsetLocation &offset : vehicle.getOffsets())
        offsetIds.push_back(offset.getId());
    // The remaining offsets keep their ids and are not renumbered, since the transducers refer to
    // 3 and 4.
    EXPECT_EQ(offsetIds, (std::vector<int32_t> { 1, 3, 4 }));

    // Another file, the same configuration.
    RawReaderGeoSwathRDF other;
    // A different frequency and a ping without content, so anything taken from the file would make
    // the vehicles differ.
    ASSERT_TRUE(other.open(write(fileHeader(123) + record(Ping()))));
    SC::SurveyConfiguration_Ptr second;
    other.readConfiguration(second, nullptr);
    EXPECT_TRUE(second->vehicles.first() == vehicle);

    // Slot 1 is the gyro's, the draft's and the starboard head's: the multibeam stays whole.
    const std::set<int> seen = { 1 };
    // The reference vehicle points into the configuration as it stood before this call, so
    // comparisons with it belong above.
    reader.readConfiguration(configuration, &seen);
    std::vector<int32_t> kept = configuration->vehicles.first().getSystems().getSystemIds();
    EXPECT_EQ(kept, (std::vector<int32_t> { 2, 4, 5 }));
    const auto *dual = dynamic_cast<const SC::SystemMultibeam *>(
        configuration->vehicles.first().getSystems().findSystemById(2).get());
    ASSERT_NE(nullptr, dual);
    // The seen slot belongs to one head only, yet both heads remain.
    EXPECT_EQ(dual->getTransducerCount(), 2);
    const std::set<int> port = { 0 };
    reader.readConfiguration(configuration, &port);
    kept = configuration->vehicles.first().getSystems().getSystemIds();
    // Slot 0 keeps position, attitude and sound velocity. The multibeam is in both results because
    // it has a head on either slot.
    EXPECT_EQ(kept, (std::vector<int32_t> { 1, 2, 3, 6 }));
}

TEST_F(RawReaderGeoSwathRDFTest, TheFixedConfigurationPassesTheCheck)
{
    // Goes through the general function for raw files, so the configuration is checked in the form
    // other callers receive it.
    const SC::SurveyConfiguration_Ptr configuration = Tvl::Decode::surveyConfigurationFromRawFile(
        write(fileHeader() + record(fullPing())), false, true);
    ASSERT_NE(nullptr, configuration);
    const SC::ConfigCheckResult result = SC::checkConfiguration(*configuration, false);
    EXPECT_EQ(result.code, SC::CheckOk) << result.message.toStdString();
}

TEST_F(RawReaderGeoSwathRDFTest, ProjectedPositionsChooseNoUtmZone)
{
    // The file's positions are grid coordinates (E 500000.5, N 5800000.25), not degrees: read
    // as a latitude and a longitude they would name some zone at random.
    const SC::SurveyConfiguration_Ptr configuration = Tvl::Decode::surveyConfigurationFromRawFile(
        write(fileHeader() + record(fullPing())), false, true);
    ASSERT_NE(nullptr, configuration);
    // No projection is guessed from the positions: the mode says none and the definition stays
    // empty.
    EXPECT_EQ(configuration->geodeticSettings.mode, Tvl::Math::CRSDef::KindNone);
    EXPECT_TRUE(configuration->geodeticSettings.definition.empty());
}

// Another program cuts a mapped recording shorter while it is read: on a page boundary inside a
// ping, where a ping starts inside a page or a few bytes after, and inside the last page. The rest
// of a page cut inside reads as zeros without a fault; no ping reaching past the cut is handed out,
// and the reader names the file and the first ping it did not read.
TEST_F(RawReaderGeoSwathRDFTest, AFileCutWhileReadEndsAtTheCutAndIsNamed)
{
    // The header decides where the pings start, so its size is measured here and all offsets below
    // are built on it.
    const QByteArray header = fileHeader(500000, 0);
    const qint64 start = header.size();
    const QByteArray one = record(fullPing(), 65000);
    const qint64 length = one.size();
    const QByteArray bytes = CutWhileRead::pastTheMappingSize(header, one);
    for (const qint64 cut : CutWhileRead::cuts(start, length, bytes.size())) {
        SCOPED_TRACE(cut);
        // Whole division gives the pings that end at or before the cut: a cut five bytes into the
        // third ping gives 2, and so does a cut exactly where the third ping starts.
        const qint64 whole = (cut - start) / length;
        // Written anew for each cut, because the round before has shortened its file.
        const QString path = write(bytes);
        RawReaderGeoSwathRDF reader;
        // This has to run before readError is asked, as the error arises only while reading over
        // the cut.
        EXPECT_EQ(CutWhileRead::recordsReadAcrossACut(reader, path, cut), whole);
        // The text names the start of the first ping that was not read, which is the header size
        // plus the whole pings before it, and not the position of the cut.
        EXPECT_EQ(reader.readError(),
            Tvl::Testing::changedWhileReadText(path, "pings", start + whole * length));
    }
}
