#include "decode/decoders/DecoderPicoMB.h"

#include "PicoMBTestMessages.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMbeBs.h"
#include "decode/decoders/DecoderRegistry.h"
#include "decode/decoders/PicoMBMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Tvl::Decode::DecoderPicoMB;
using Tvl::SurveyConfig::Devices::DecodeResult;
using Tvl::SurveyConfig::Devices::DecoderPacket;
using namespace PicoMBTestMessages;
namespace Message = Tvl::Decode::PicoMBMessage;

namespace {

constexpr double timeTag = 1700000100.0;

DecoderPacket packetOf(const QByteArray &bytes)
{
    DecoderPacket packet;
    packet.deviceId = 4;
    packet.timeTag = timeTag;
    packet.bytes = bytes.constData();
    packet.byteCount = qint32(bytes.size());
    return packet;
}

QByteArray identifierOnly(quint32 identifier, int size)
{
    QByteArray bytes(size, '\0');
    Tvl::Util::ByteWriter w(bytes);
    w.u32(identifier);
    return bytes;
}

// Codes 3, 0, 1, 2 in the first byte, lowest bits first, and 3 in the second.
const QByteArray fiveBeams = bathymetry(1700000000u, 250000u,
    { 15.0f, 30.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 7.5f }, { 0x93, 0x03 });

} // namespace

TEST(DecoderPicoMBTest, MessagesAreLabelledByTheirIdentifier)
{
    DecoderPicoMB decoder;
    EXPECT_EQ(decoder.kind(), 121);
    EXPECT_EQ(decoder.groupingMode(), 2);
    EXPECT_EQ(decoder.fragmentSize(), 0);
    ASSERT_TRUE(Tvl::Decode::createDecoder(121));
    EXPECT_EQ(Tvl::Decode::createDecoder(121)->kind(), 121);

    const std::pair<quint32, qint32> table[] = { { 0x51C03BE5u, 10080 }, { 0x51C05215u, 10081 },
        { 0x51C03AC1u, 10082 }, { 0x51C0D5CAu, 10083 }, { 0x51C0AC81u, 10084 },
        { 0x51C057A7u, 10085 }, { 0x12345678u, 0 } };
    for (const auto &[identifier, id] : table) {
        EXPECT_EQ(Message::recordType(identifier), id);
        const DecodeResult result = decoder.decode(packetOf(identifierOnly(identifier, 8)));
        EXPECT_EQ(result.messageId, id);
        EXPECT_TRUE(result.items.empty());
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(decoder.decode(packetOf(identifierOnly(identifier, 4))).messageId, 0);
    }
}

TEST(DecoderPicoMBTest, SizesAndGroupKeys)
{
    EXPECT_EQ(Message::bathymetrySize(5), 36 + 20 + 1);
    EXPECT_TRUE(Message::hasFullSize(fiveBeams.constData(), fiveBeams.size()));
    EXPECT_FALSE(Message::hasFullSize(fiveBeams.constData(), 56));
    const QByteArray status = identifierOnly(0x51C057A7u, 1152);
    EXPECT_TRUE(Message::hasFullSize(status.constData(), 1152));
    EXPECT_FALSE(Message::hasFullSize(status.constData(), 1151));
    const QByteArray other = identifierOnly(0x51C03AC1u, 2000);
    EXPECT_FALSE(Message::hasFullSize(other.constData(), 2000));

    EXPECT_EQ(Message::groupKey(1700000000u, 250000u), 512000250);
    EXPECT_EQ(Message::groupKey(1700000000u + 604800u, 250000u), 512000250);
}

TEST(DecoderPicoMBTest, UnitStatusWordsCarryTheirIndex)
{
    QByteArray status = identifierOnly(0x51C057A7u, 1152);
    Tvl::Util::ByteWriter w(status);
    w.seek(8);
    w.u32(0x00000ABCu);
    w.seek(68);
    w.u32(0x11223344u);
    w.seek(80);
    w.u8(7);
    w.u8(8);
    w.u8(9);
    const Message::UnitStatus read = Message::readUnitStatus(status.constData(), status.size());
    ASSERT_TRUE(read.valid);
    EXPECT_EQ(read.words[0], 0x10000000u);
    EXPECT_EQ(read.words[1], 0x20000ABCu);
    EXPECT_EQ(read.words[14], 0xF0000000u);
    EXPECT_EQ(read.word68, 0x11223344u);
    EXPECT_EQ(read.word70, 0x1122u);
    EXPECT_EQ(read.bytes80[0], 7);
    EXPECT_EQ(read.bytes80[2], 9);
    EXPECT_FALSE(Message::readUnitStatus(status.constData(), 1151).valid);
}

TEST(DecoderPicoMBTest, BathymetryBecomesAPingWithEvenlySpreadBeams)
{
    DecoderPicoMB decoder;
    DecodeResult result = decoder.decode(packetOf(fiveBeams));
    EXPECT_EQ(result.messageId, 10080);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.groupId, 512000250);
    ASSERT_EQ(result.items.size(), 1u);
    const auto &ping = dynamic_cast<const Tvl::Data::RawDataMbe &>(*result.items[0]);
    EXPECT_EQ(ping.getSource().first, 4);
    EXPECT_DOUBLE_EQ(ping.getTimeTag(), timeTag);
    EXPECT_DOUBLE_EQ(ping.getDecodedTime(), 1700000000.25);
    EXPECT_EQ(ping.pingNumber(), 1u);
    EXPECT_EQ(ping.txFrequency(), 0);
    EXPECT_DOUBLE_EQ(ping.soundVelocity(), 1500.0);

    struct Expected
    {
        float angle;
        float quality;
        double travelTime;
        quint16 flags;
    };
    const Expected expected[] = { { -60.0f, 3.0f, 0.02, 0x200 }, { -30.0f, 0.0f, 0.04, 0x400 },
        { 0.0f, 1.0f, 0.0, 0x500 }, { 30.0f, 2.0f, 0.0, 0x500 }, { 60.0f, 3.0f, 0.01, 0x200 } };
    ASSERT_EQ(ping.beams().size(), 5u);
    for (size_t k = 0; k < 5; ++k) {
        const Tvl::Data::MbeBeam &beam = ping.beams()[k];
        EXPECT_EQ(beam.beamNumber, qint32(k + 1));
        EXPECT_FLOAT_EQ(beam.beamAngle, expected[k].angle) << k;
        EXPECT_FLOAT_EQ(beam.quality, expected[k].quality) << k;
        EXPECT_NEAR(beam.travelTime, expected[k].travelTime, 1e-12) << k;
        EXPECT_EQ(beam.flags, expected[k].flags) << k;
    }

    // The counter runs on; one beam takes the first angle.
    result = decoder.decode(packetOf(bathymetry(1u, 0u, { 3.0f }, { 0 }, 12.5f, 40.0f)));
    ASSERT_EQ(result.items.size(), 1u);
    const auto &second = dynamic_cast<const Tvl::Data::RawDataMbe &>(*result.items[0]);
    EXPECT_EQ(second.pingNumber(), 2u);
    EXPECT_FLOAT_EQ(second.beams()[0].beamAngle, 12.5f);
    EXPECT_EQ(decoder.bathyPingCounter(), 3);
}

TEST(DecoderPicoMBTest, ShortBathymetryGivesNoPing)
{
    DecoderPicoMB decoder;
    // The fifth beam's quality byte missing, and a message short of its ranges.
    for (const QByteArray &bytes : { fiveBeams.left(57), fiveBeams.left(50) }) {
        const DecodeResult result = decoder.decode(packetOf(bytes));
        EXPECT_EQ(result.messageId, 10080);
        EXPECT_TRUE(result.items.empty());
    }
    EXPECT_EQ(decoder.bathyPingCounter(), 1);
}

TEST(DecoderPicoMBTest, SnippetsBecomeBackscatter)
{
    const QByteArray bytes
        = snippets({ { 0, 10, 5, 7, { 32767, 3277, 0 } }, { 4, 2, 1, 1, { -32767 } } });
    const DecodeResult result = DecoderPicoMB().decode(packetOf(bytes));
    EXPECT_EQ(result.messageId, 10081);
    EXPECT_EQ(result.groupId, 512000500);
    ASSERT_EQ(result.items.size(), 1u);
    const auto &item = dynamic_cast<const Tvl::Data::RawDataMbeBs &>(*result.items[0]);
    EXPECT_DOUBLE_EQ(item.getDecodedTime(), 1700000000.5);
    EXPECT_DOUBLE_EQ(item.getTimeTag(), timeTag);
    EXPECT_DOUBLE_EQ(item.sampleFrequency(), 40000.0);
    EXPECT_DOUBLE_EQ(item.soundVelocity(), 1490.0);
    EXPECT_DOUBLE_EQ(item.txFrequency(), 450000.0);
    EXPECT_NEAR(item.headerValues()[3], 0.00025, 1e-9);
    EXPECT_EQ(item.pingNumber(), 0);
    EXPECT_EQ(item.headerWords()[0], 2);
    EXPECT_EQ(item.headerWords()[1], 0);
    EXPECT_EQ(item.headerWords()[2], 7);
    ASSERT_EQ(item.beamCount(), 2);
    const Tvl::Data::BsBeam &first = item.beams()[0];
    EXPECT_EQ(first.beamNumber, 1);
    EXPECT_EQ(first.words[0], 5);
    EXPECT_EQ(first.words[1], 10);
    ASSERT_EQ(first.samples.size(), 3u);
    EXPECT_FLOAT_EQ(first.samples[0], 0.0f);
    EXPECT_NEAR(first.samples[1], -19.99920479518646, 1e-4);
    EXPECT_FLOAT_EQ(first.samples[2], 0.0f);
    EXPECT_EQ(item.beams()[1].beamNumber, 5);
    ASSERT_EQ(item.beams()[1].samples.size(), 1u);
    EXPECT_FLOAT_EQ(item.beams()[1].samples[0], 0.0f);

    QByteArray lastBeforeFirst = snippets({ { 0, 1, 5, 3, {} } });
    const QByteArray cases[] = { bytes.left(bytes.size() - 1), bytes.left(513), lastBeforeFirst,
        snippets({}).left(512) };
    for (const QByteArray &bad : cases)
        EXPECT_TRUE(DecoderPicoMB().decode(packetOf(bad)).items.empty());
}
