#include "decode/parsers/MavLinkFrameWriter.h"
#include "decode/parsers/MavLinkFrameParser.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;

TEST(MavLinkFrameWriterTest, TrailingZerosAreTrimmedAndTheCrcCarriesTheExtra)
{
    MavLinkFrameWriter writer(255, 1);
    // MISSION_CLEAR_ALL to 1/1, mission type 0; bytes worked out apart with a Python X.25 sum.
    EXPECT_EQ(writer.frame(45, QByteArray("\x01\x01\x00", 3)),
        QByteArray("\xFD\x02\x00\x00\x00\xFF\x01\x2D\x00\x00\x01\x01\x9B\x68", 14));
    EXPECT_EQ(writer.nextSequence(), 1);
}

TEST(MavLinkFrameWriterTest, FramesReadBackAndUnknownMessagesAreNotWritten)
{
    MavLinkFrameWriter writer(255, 1);
    MavLinkFrameParser parser;
    const QByteArray zeros(33, '\0');
    QByteArray bytes = writer.frame(76, zeros, 0);
    bytes += writer.frame(44, QByteArray("\x04\x00\x01\x01\x00", 5));
    EXPECT_TRUE(writer.frame(99999, zeros).isEmpty());
    EXPECT_TRUE(writer.frame(76, QByteArray(256, 'x')).isEmpty());
    const auto frames = parser.feed(bytes.constData(), bytes.size());
    ASSERT_EQ(frames.size(), 2U);
    EXPECT_EQ(frames[0].messageId, 76U);
    EXPECT_EQ(frames[0].componentId, 0);
    // An all-zero payload keeps one byte.
    EXPECT_EQ(frames[0].payload, QByteArray(1, '\0'));
    EXPECT_EQ(frames[1].sequence, 1);
    EXPECT_EQ(frames[1].componentId, 1);
    EXPECT_EQ(frames[1].payload, QByteArray("\x04\x00\x01\x01", 4));
    EXPECT_EQ(parser.errorCount(), 0);
}
