#include "decode/formats/PositionOutputEncoder.h"

#include <gtest/gtest.h>

using Tvl::Decode::Fmt::PositionOutputEncoder;

namespace {

// 2022-03-01 12:34:56.789 UTC.
constexpr double marchFirst = 1646138096.789;

} // namespace

TEST(PositionOutputEncoderTest, ZerosGiveTheFixedGga)
{
    PositionOutputEncoder encoder;
    // Checksum: XOR of the characters between "$" and "*" (0x6A).
    EXPECT_EQ(QByteArray("$GPGGA,000000.000,0000.00000000,N,00000.00000000,E,4,20,1.00,0.000,M,"
                         "0.00,M,0,0*6A\r\n"),
        encoder.encode(0, 0, 0, 0, 0, 0));
}

TEST(PositionOutputEncoderTest, SentencesByFormatId)
{
    struct Case
    {
        int formatId;
        const char *sentence;
    };
    // Checksums computed apart with a Python XOR over the sentence body.
    const Case cases[] = {
        { 10100,
            "$GPGGA,123456.789,3330.00000000,S,07015.00000000,W,4,20,1.00,12.500,M,0.00,M,0,0*52"
            "\r\n" },
        { 10101,
            "$GPRMC,123456.789,A,3330.00000000,S,07015.00000000,W,012.3,005.0,010322,000.0,E*61"
            "\r\n" },
        { 10115, "$GPZDA,123456.789,01,03,2022,00,00*57\r\n" },
        { 10127, "UTC 03.01.22 12:34:56 56\r\n" },
        { 10128, "$UTC,20220301,123456.7890\r\n" },
        { 4711, "\r\n" },
    };
    for (const Case &c : cases) {
        PositionOutputEncoder encoder;
        encoder.setFormat(c.formatId);
        EXPECT_EQ(QByteArray(c.sentence), encoder.encode(marchFirst, -33.5, -70.25, 12.5, 12.34, 5))
            << c.formatId;
    }
}

TEST(PositionOutputEncoderTest, SelectorsSwitchTheFormat)
{
    PositionOutputEncoder encoder;
    encoder.selectZda();
    EXPECT_TRUE(encoder.encode(marchFirst, 0, 0, 0, 0, 0).startsWith("$GPZDA,"));
    encoder.selectGga();
    EXPECT_TRUE(encoder.encode(marchFirst, 0, 0, 0, 0, 0).startsWith("$GPGGA,123456.789,"));
}

TEST(PositionOutputEncoderTest, AnInvalidPositionIsNoFix)
{
    // Checksums computed apart with a Python XOR over the sentence body.
    const struct
    {
        int formatId;
        const char *sentence;
    } cases[] = {
        { 10100,
            "$GPGGA,123456.789,3330.00000000,S,07015.00000000,W,0,20,1.00,12.500,M,0.00,M,0,0*56"
            "\r\n" },
        { 10101,
            "$GPRMC,123456.789,V,3330.00000000,S,07015.00000000,W,012.3,005.0,010322,000.0,E*76"
            "\r\n" },
        { 10115, "$GPZDA,123456.789,01,03,2022,00,00*57\r\n" },
    };
    for (const auto &c : cases) {
        PositionOutputEncoder encoder;
        encoder.setFormat(c.formatId);
        EXPECT_EQ(QByteArray(c.sentence),
            encoder.encode(marchFirst, -33.5, -70.25, 12.5, 12.34, 5, false))
            << c.formatId;
        // And valid again right after.
        EXPECT_FALSE(encoder.encode(marchFirst, -33.5, -70.25, 12.5, 12.34, 5).contains(",V,"));
    }
}
