#include "util/NmeaChecksum.h"

#include <gtest/gtest.h>

using namespace Tvl::Util;

namespace {
// The example sentence that the format's descriptions publish with its checksum 47.
const char *const published = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,";
} // namespace

TEST(NmeaChecksumTest, PublishedExample)
{
    QString sentence = QString::fromLatin1(published);
    EXPECT_EQ(nmeaChecksum(sentence), 0x47);
    appendNmeaChecksum(sentence);
    EXPECT_EQ(sentence, QString::fromLatin1(published) + "*47");
    EXPECT_TRUE(nmeaChecksumOk(sentence));
}

TEST(NmeaChecksumTest, AppendingKeepsTheLineEnd)
{
    QString withEnd = QString::fromLatin1(published) + "\r\n";
    appendNmeaChecksum(withEnd);
    EXPECT_EQ(withEnd, QString::fromLatin1(published) + "*47\r\n");

    // Only the first line is kept.
    QString twoLines = QString::fromLatin1(published) + "\r\n$GPXXX\r\n";
    appendNmeaChecksum(twoLines);
    EXPECT_EQ(twoLines, QString::fromLatin1(published) + "*47\r\n");

    QString done = "$GPHDT,,T*1B";
    appendNmeaChecksum(done);
    EXPECT_EQ(done, "$GPHDT,,T*1B");
}

TEST(NmeaChecksumTest, SumSkipsTheFirstCharacterAndStopsAtStarOrReturn)
{
    EXPECT_EQ(nmeaChecksum(""), 0);
    EXPECT_EQ(nmeaChecksum("$"), 0);
    EXPECT_EQ(nmeaChecksum("$A"), 'A');
    EXPECT_EQ(nmeaChecksum("!AB*CD"), 'A' ^ 'B');
    EXPECT_EQ(nmeaChecksum("$AB\rCD"), 'A' ^ 'B');
    // Characters beyond Latin-1 count as 0.
    EXPECT_EQ(nmeaChecksum(QString("$A") + QChar(0x0141)), 'A');
    EXPECT_EQ(nmeaChecksum(QString("$A") + QChar(0x00E9)), 'A' ^ 0xE9);
}

TEST(NmeaChecksumTest, ChecksOfRecordedSentences)
{
    const struct
    {
        const char *sentence;
        bool ok;
    } cases[] = {
        { "$GNGGA,181141.00,5230.88855,N,01327.85591,E,1,12,0.93,62.6,M,42.1,M,,*79", true },
        { "$GNGST,181141.00,46,,,,4.7,1.9,5.3*4A\r\n", true },
        { "$GPHDT,,T*1b", true },
        { "$GPHDT,,T*1C", false },
        { "$GPHDT,,T*1", false },
        { "$GPHDT,,T*", false },
        { "$GPHDT,,T", false },
        { "$GPHDT,,T*1G", false },
        { "", true },
        // XOR up to the first "*", digits after the last one.
        { "$GPGSV,4,1,15,02,11,115,36,0$PTNTA,20160203131539,2,T4,000000066,+107,3,0,3*18", false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(nmeaChecksumOk(QString::fromLatin1(c.sentence)), c.ok) << c.sentence;
}
