#include "modules/clock/NtpTimestamp.h"

#include <gtest/gtest.h>

namespace {

struct TimestampCase
{
    qint64 msecsSinceEpoch;
    quint32 seconds;
    quint32 fraction;
};

// Seconds = (ms + 2208988800000) / 1000, low 32 bits; fraction =
// ((ms mod 1000) * 2^32) / 1000 in integers, worked out by hand (and in
// Python) from those definitions.
const TimestampCase timestampCases[] = {
    { 0, 2208988800U, 0U },
    { 1, 2208988800U, 4294967U }, // 2^32 / 1000 = 4294967.296
    { 250, 2208988800U, 1073741824U }, // 2^30
    { 500, 2208988800U, 2147483648U }, // 2^31: 1970-01-01 00:00:00.500
    { 999, 2208988800U, 4290672328U },
    { 1700000000123LL, 3908988800U, 528280977U },
    // 2036-02-07 06:28:16 UTC: the seconds field wraps to 0.
    { 2085978496000LL, 0U, 0U },
};

} // namespace

TEST(NtpTimestampTest, MillisecondsBecomeSecondsSince1900AndBinaryFraction)
{
    for (const TimestampCase &c : timestampCases) {
        SCOPED_TRACE(c.msecsSinceEpoch);
        const NtpTimestamp timestamp = NtpTimestamp::fromMSecsSinceEpoch(c.msecsSinceEpoch);
        EXPECT_EQ(timestamp.seconds, c.seconds);
        EXPECT_EQ(timestamp.fraction, c.fraction);
    }
}

TEST(NtpTimestampTest, ReadsBackTheMillisecondItWasWrittenWith)
{
    // Truncating the fraction would give 0 for the 1 ms case (4294967 * 1000
    // < 2^32); the nearest millisecond is wanted.
    for (const TimestampCase &c : timestampCases) {
        SCOPED_TRACE(c.msecsSinceEpoch);
        NtpTimestamp timestamp;
        timestamp.seconds = c.seconds;
        timestamp.fraction = c.fraction;
        EXPECT_EQ(timestamp.toMSecsSinceEpoch(), c.msecsSinceEpoch);
    }
}

TEST(NtpTimestampTest, HalfASecondAfterTheUnixEpoch)
{
    const QDateTime time = QDateTime::fromString("1970-01-01T00:00:00.500Z", Qt::ISODateWithMs);
    ASSERT_TRUE(time.isValid());
    const NtpTimestamp timestamp = NtpTimestamp::fromDateTime(time);
    EXPECT_EQ(timestamp.seconds, 2208988800U);
    EXPECT_EQ(timestamp.fraction, 2147483648U);
    EXPECT_EQ(timestamp.toDateTime(), time);
    EXPECT_EQ(timestamp.toDateTime().timeSpec(), Qt::UTC);
}

TEST(NtpTimestampTest, TravelsBigEndian)
{
    NtpTimestamp timestamp;
    timestamp.seconds = 0x83AA7E80U; // 2208988800
    timestamp.fraction = 0x80000000U;
    char bytes[8] = {};
    timestamp.toBytes(bytes);
    const unsigned char expected[8] = { 0x83, 0xAA, 0x7E, 0x80, 0x80, 0x00, 0x00, 0x00 };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(static_cast<unsigned char>(bytes[i]), expected[i]) << "byte " << i;
    EXPECT_EQ(NtpTimestamp::fromBytes(bytes), timestamp);
}
