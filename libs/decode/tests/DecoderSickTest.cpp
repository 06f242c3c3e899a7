#include "decode/decoders/DecoderSick.h"

#include "DecoderTestPackets.h"
#include "NmeaTestUtil.h"
#include "data/raw/RawDataLaser.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;
using namespace Tvl::Data;
using namespace DecoderTestPackets;
using Tvl::Decode::Testing::decodeLine;

namespace {

constexpr double timeTag = 1700000000.0;
const QStringList distances = { "0", "1F4", "3E8", "0", "64" };

std::shared_ptr<RawDataLaser> onlyLaser(const DecodeResult &result)
{
    return result.items.size() == 1 ? std::dynamic_pointer_cast<RawDataLaser>(result.items[0])
                                    : nullptr;
}

} // namespace

TEST(DecoderSickTest, SingleEchoTelegram)
{
    const struct
    {
        const char *scale;
        double factor;
        bool encoder;
    } cases[]
        = { { "3F800000", 1.0, false }, { "40000000", 2.0, false }, { "3F800000", 1.0, true } };
    for (const auto &c : cases) {
        DecoderSick decoder;
        const auto result
            = decodeLine(decoder, sickTelegram(c.scale, distances, {}, c.encoder), timeTag, 2);
        EXPECT_EQ(result.messageId, 10030);
        EXPECT_EQ(result.status, 0);
        const auto laser = onlyLaser(result);
        ASSERT_NE(laser, nullptr) << c.scale << c.encoder;
        EXPECT_EQ(laser->getSource().first, 2);
        EXPECT_EQ(laser->pingNumber(), 0x2B);
        // Scan frequency 0x1388 x 0.01 = 50 Hz: the scan began 0.02 s before arrival.
        EXPECT_NEAR(laser->getDecodedTime(), timeTag - 0.02, 1e-6);
        ASSERT_EQ(laser->points().size(), 5U);
        const double metres[] = { 0.0, 0.5, 1.0, 0.0, 0.1 };
        for (int k = 0; k < 5; ++k) {
            const LaserPoint &point = laser->points()[std::size_t(k)];
            EXPECT_EQ(point.beamNumber, k + 1);
            EXPECT_NEAR(point.c, metres[k] * c.factor, 1e-6);
            EXPECT_NEAR(point.b, -90.0 + 0.5 * k, 1e-6);
            EXPECT_FLOAT_EQ(point.intensity, 0.0F);
            // Measurement frequency 0x168 x 100 = 36000 Hz.
            EXPECT_NEAR(point.delay, k / 36000.0, 1e-12);
        }
    }
}

TEST(DecoderSickTest, RssiChannelGivesIntensities)
{
    DecoderSick decoder;
    const auto laser = onlyLaser(decodeLine(
        decoder, sickTelegram("3F800000", distances, { "10", "20", "30", "40", "50" }), timeTag));
    ASSERT_NE(laser, nullptr);
    ASSERT_EQ(laser->points().size(), 5U);
    EXPECT_FLOAT_EQ(laser->points()[0].intensity, 16.0F);
    EXPECT_FLOAT_EQ(laser->points()[4].intensity, 80.0F);
}

TEST(DecoderSickTest, OtherTelegramsAreRefused)
{
    const QByteArray good = sickTelegram("3F800000", distances);
    QByteArray otherCommand = good;
    otherCommand.replace("LMDscandata", "LMDscandatX");
    QByteArray noChannels = good;
    noChannels.replace(" 0 1 DIST1", " 0 0 DIST1");
    const QByteArray cases[] = { good.mid(1), good.left(good.size() - 1), otherCommand, noChannels,
        QByteArray("\x02sRA LMDscandata 1\x03"), QByteArray() };
    for (const QByteArray &bytes : cases) {
        DecoderSick decoder;
        const auto result = decodeLine(decoder, bytes, timeTag);
        EXPECT_TRUE(result.items.empty()) << bytes.constData();
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.messageId, 0);
    }
}

// A count far beyond the telegram gives no more points than the telegram could hold.
TEST(DecoderSickTest, CorruptCountStaysWithinTheTelegram)
{
    QByteArray telegram = sickTelegram("3F800000", distances);
    telegram.replace(" 1388 5 ", " 1388 7FFFFFFF ");
    DecoderSick decoder;
    const auto laser = onlyLaser(decodeLine(decoder, telegram, timeTag));
    ASSERT_NE(laser, nullptr);
    EXPECT_LE(laser->points().size(), std::size_t(telegram.count(' ') + 1));
}
