#include "decode/decoders/DecoderNovatel.h"
#include "decode/decoders/DecoderRegistry.h"

#include "NovatelTestLogs.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataTime.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;
using namespace NovatelTestLogs;
using Tvl::SurveyConfig::Devices::DecodeResult;

namespace {

constexpr double packetTime = utcTime + 0.25;

DecodeResult decode(DecoderNovatel &decoder, const QByteArray &bytes)
{
    Tvl::SurveyConfig::Devices::DecoderPacket packet;
    packet.deviceId = 5;
    packet.timeTag = packetTime;
    packet.readTime = 33.5;
    packet.bytes = bytes.constData();
    packet.byteCount = bytes.size();
    return decoder.decode(packet);
}

void configure(DecoderNovatel &decoder, int useCheckSum)
{
    Tvl::SurveyConfig::Devices::sDriverSettings settings;
    settings.useCheckSum = useCheckSum;
    decoder.configure(settings, {});
}

template <typename T> const T *itemAs(const DecodeResult &result, std::size_t index)
{
    return index < result.items.size() ? dynamic_cast<const T *>(result.items[index].get())
                                       : nullptr;
}

} // namespace

TEST(DecoderNovatelTest, RegisteredUnderItsKind)
{
    const auto decoder = createDecoder(129);
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->kind(), 129);
    EXPECT_NE(dynamic_cast<DecoderNovatel *>(decoder.get()), nullptr);
}

TEST(DecoderNovatelTest, ChecksumOnlyWhenSwitchedOn)
{
    QByteArray sevenDigits = bestGnssPos();
    sevenDigits.remove(sevenDigits.size() - 3, 1); // one CRC digit less, line end kept
    QByteArray badBinary = insPvax();
    badBinary[badBinary.size() - 1] = char(badBinary[badBinary.size() - 1] ^ 0x10);

    DecoderNovatel checking;
    configure(checking, 2);
    for (const QByteArray &bad : { sevenDigits, badBinary, QByteArray() }) {
        const DecodeResult result = decode(checking, bad);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.messageId, 0);
        EXPECT_TRUE(result.items.empty());
        EXPECT_EQ(result.decoderKind, 129);
    }
    // Good logs, the ASCII one with its line end, pass.
    EXPECT_EQ(decode(checking, bestGnssPos()).status, 0);
    EXPECT_EQ(decode(checking, insPvax()).status, 0);

    for (const int setting : { 0, 1 }) {
        DecoderNovatel lenient;
        configure(lenient, setting);
        const DecodeResult result = decode(lenient, badBinary);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.messageId, 10316);
        EXPECT_EQ(result.items.size(), 2u);
    }
}

TEST(DecoderNovatelTest, BinaryHeaveReachesInspvaxMotion)
{
    DecoderNovatel decoder;
    decode(decoder, timeBinary());
    const DecodeResult first = decode(decoder, insPvax());
    EXPECT_EQ(first.messageId, 10316);
    ASSERT_EQ(first.items.size(), 2u);
    const auto *pos = itemAs<Tvl::Data::RawDataPos>(first, 0);
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(pos->getSource(), Tvl::Data::IRawData::Source(5, 1));
    EXPECT_EQ(pos->getTimeTag(), packetTime);
    EXPECT_DOUBLE_EQ(pos->getDecodedTime(), utcTime);
    EXPECT_EQ(pos->getLatitude(), 51.5);
    EXPECT_EQ(pos->getLongitude(), -114.25);
    EXPECT_EQ(pos->getZ(), 1048.25);
    EXPECT_EQ(pos->getPositionMode(), 3);
    ASSERT_TRUE(pos->hasErrors());
    EXPECT_EQ(pos->getErrorX(), 0.25);
    EXPECT_EQ(pos->getErrorY(), 0.125);
    EXPECT_EQ(pos->getErrorZ(), 0.5);
    const auto *motion = itemAs<Tvl::Data::RawDataMotion>(first, 1);
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->getSource(), Tvl::Data::IRawData::Source(5, 0));
    EXPECT_EQ(motion->getHeave(), 0.0);
    EXPECT_EQ(motion->getRoll(), 0.5);
    EXPECT_EQ(motion->getPitch(), -1.5);
    EXPECT_EQ(motion->getHeading(), 90.25);
    EXPECT_EQ(motion->getPitchError(), 0.03125);
    EXPECT_EQ(motion->getRollError(), 0.015625);
    EXPECT_EQ(motion->getHeadingError(), 0.0625);

    const DecodeResult heave = decode(decoder, heaveBinary(0.35));
    EXPECT_EQ(heave.messageId, 10318);
    EXPECT_EQ(heave.keepFlag, 1);
    EXPECT_TRUE(heave.items.empty());
    EXPECT_EQ(heave.status, 1);

    const DecodeResult second = decode(decoder, insPvax());
    const auto *heaved = itemAs<Tvl::Data::RawDataMotion>(second, 1);
    ASSERT_NE(heaved, nullptr);
    EXPECT_EQ(heaved->getHeave(), 0.35);

    const DecodeResult gnss = decode(decoder, bestGnssPosBinary());
    EXPECT_EQ(gnss.messageId, 10317);
    ASSERT_EQ(gnss.items.size(), 1u);
    const auto *gnssPos = itemAs<Tvl::Data::RawDataPos>(gnss, 0);
    ASSERT_NE(gnssPos, nullptr);
    EXPECT_EQ(gnssPos->getSource(), Tvl::Data::IRawData::Source(5, 2));
    EXPECT_EQ(gnssPos->getZ(), 22.5);
}

TEST(DecoderNovatelTest, TimeLogsGiveTimeItems)
{
    for (const QByteArray &log : { timeLog(), timeBinary() }) {
        DecoderNovatel decoder;
        const DecodeResult result = decode(decoder, log);
        ASSERT_EQ(result.items.size(), 1u);
        const auto *time = itemAs<Tvl::Data::RawDataTime>(result, 0);
        ASSERT_NE(time, nullptr);
        EXPECT_EQ(time->getSource(), Tvl::Data::IRawData::Source(5, 0));
        EXPECT_DOUBLE_EQ(time->getDecodedTime(), utcTime);
        EXPECT_EQ(result.status, 0);
    }
    DecoderNovatel decoder;
    EXPECT_EQ(decode(decoder, timeLog()).messageId, 10310);
    EXPECT_EQ(decode(decoder, timeBinary()).messageId, 10319);
}

TEST(DecoderNovatelTest, AsciiInsPairsAndGnssPositions)
{
    DecoderNovatel decoder;
    const DecodeResult gnss = decode(decoder, bestGnssPos());
    EXPECT_EQ(gnss.messageId, 10315);
    ASSERT_EQ(gnss.items.size(), 1u);
    const auto *pos = itemAs<Tvl::Data::RawDataPos>(gnss, 0);
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(pos->getSource(), Tvl::Data::IRawData::Source(5, 2));
    EXPECT_DOUBLE_EQ(pos->getZ(), 1064.3470 - 16.2708);
    EXPECT_TRUE(pos->hasErrors());

    // A deviation log first makes the stream dense.
    const DecodeResult earlier = decode(decoder, insStdDev("302399.000"));
    EXPECT_TRUE(earlier.items.empty());
    EXPECT_EQ(earlier.keepFlag, 1);

    const DecodeResult held = decode(decoder, insPva());
    EXPECT_EQ(held.messageId, 10311);
    EXPECT_TRUE(held.items.empty());
    EXPECT_EQ(held.status, 1);
    EXPECT_EQ(held.keepFlag, 1);

    const DecodeResult pair = decode(decoder, insStdDev());
    EXPECT_EQ(pair.messageId, 10312);
    EXPECT_EQ(pair.status, 0);
    ASSERT_EQ(pair.items.size(), 2u);
    const auto *insPos = itemAs<Tvl::Data::RawDataPos>(pair, 0);
    ASSERT_NE(insPos, nullptr);
    EXPECT_EQ(insPos->getSource(), Tvl::Data::IRawData::Source(5, 1));
    EXPECT_EQ(insPos->getLatitude(), 51.5);
    EXPECT_EQ(insPos->getZ(), 1048.5);
    EXPECT_EQ(insPos->getErrorX(), 0.3);
    EXPECT_EQ(insPos->getErrorY(), 0.4);
    const auto *motion = itemAs<Tvl::Data::RawDataMotion>(pair, 1);
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->getHeading(), 264.5);
    EXPECT_EQ(motion->getRoll(), -2.125);
    EXPECT_EQ(motion->getPitchError(), 0.02);

    const DecodeResult heave = decode(decoder, heaveAscii());
    EXPECT_EQ(heave.messageId, 10314);
    EXPECT_EQ(heave.keepFlag, 1);
    EXPECT_TRUE(heave.items.empty());
}

TEST(DecoderNovatelTest, UnknownLogsGiveNothing)
{
    DecoderNovatel decoder;
    const QByteArray unknown = ascii("BESTPOSA," + header + "SOL_COMPUTED");
    for (const QByteArray &bytes : { unknown, insPvax().left(27), QByteArray("x") }) {
        const DecodeResult result = decode(decoder, bytes);
        EXPECT_EQ(result.messageId, 0);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.items.empty());
        EXPECT_EQ(result.keepFlag, 0);
    }
}
