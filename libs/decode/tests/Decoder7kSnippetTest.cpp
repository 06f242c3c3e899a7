#include "Records7k.h"

#include "data/raw/RawDataMbeBs.h"
#include "decode/decoders/DecodeResonSeabat7K.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Tvl::Decode;
using Tvl::Data::RawDataMbeBs;

namespace {

constexpr double timeTag = 2000.5;
constexpr qint32 deviceId = 4;

class Decoder7kSnippetTest : public ::testing::Test
{
protected:
    void configure(qint32 wantedRecordId, bool assignSlots = false)
    {
        DeviceDecodeSetup setup;
        setup.wantedRecordIds = { wantedRecordId };
        sDriverSettings settings;
        settings.detailedSettings = { { "ASSIGN_SLOTIDS", assignSlots } };
        decoder.configure(settings, setup);
    }
    DecodeResult decode(quint32 type, const Records7k::Body &body, Records7k::Frame frame = {})
    {
        return Records7k::decode(decoder, Records7k::packet(type, body, frame), timeTag, deviceId);
    }
    void storeSettings() { ASSERT_EQ(decode(7000, Records7k::sonarSettings()).messageId, 10020); }
    std::shared_ptr<RawDataMbeBs> item(const DecodeResult &result)
    {
        if (result.items.size() != 1)
            return nullptr;
        return std::dynamic_pointer_cast<RawDataMbeBs>(result.items.front());
    }

    DecodeResonSeabat7K decoder { false, false, true };
};

} // namespace

TEST_F(Decoder7kSnippetTest, SixteenBitSnippets)
{
    configure(10027, true);
    storeSettings();
    const std::vector<Records7k::SnippetBeam> beams = {
        { 4, 100, 101, 102, { 0, 65535, 32768 } },
        { 5, 200, 200, 200, { 1000 } },
    };
    Records7k::Frame frame;
    frame.systemEnumerator = 2;
    const DecodeResult result = decode(7028, Records7k::snippets(333, 0, beams), frame);
    EXPECT_EQ(result.messageId, 10027);
    EXPECT_EQ(result.groupId, 333);
    EXPECT_EQ(result.status, 0);
    const auto bs = item(result);
    ASSERT_NE(bs, nullptr);

    EXPECT_EQ(bs->getSource(), RawDataMbeBs::Source(deviceId, 2));
    EXPECT_DOUBLE_EQ(bs->getTimeTag(), timeTag);
    EXPECT_DOUBLE_EQ(bs->getDecodedTime(), Records7k::defaultSeconds);
    EXPECT_EQ(bs->pingNumber(), 333);
    EXPECT_DOUBLE_EQ(bs->soundVelocity(), 1500.5);
    EXPECT_DOUBLE_EQ(bs->txFrequency(), double(400000.75f));
    EXPECT_DOUBLE_EQ(bs->sampleFrequency(), 34500.0);
    EXPECT_DOUBLE_EQ(bs->headerValues()[3], double(0.000125f));
    EXPECT_DOUBLE_EQ(bs->headerValues()[4], 0.8952465548919113);
    EXPECT_DOUBLE_EQ(bs->headerValues()[5], 1.7904931097838226);
    EXPECT_EQ(bs->headerWords()[0], 2);
    EXPECT_EQ(bs->headerWords()[1], 10027);
    EXPECT_EQ(bs->headerWords()[2], 2);

    ASSERT_EQ(bs->beams().size(), 2u);
    const Tvl::Data::BsBeam &first = bs->beams()[0];
    EXPECT_EQ(first.beamNumber, 5);
    EXPECT_EQ(first.words[0], 100);
    EXPECT_EQ(first.words[1], 101);
    ASSERT_EQ(first.samples.size(), 3u);
    EXPECT_FLOAT_EQ(first.samples[0], 0.0f);
    EXPECT_FLOAT_EQ(first.samples[1], 0.0f);
    EXPECT_NEAR(first.samples[2], -6.020467376110636, 1e-5);
    ASSERT_EQ(bs->beams()[1].samples.size(), 1u);
    EXPECT_NEAR(bs->beams()[1].samples[0], -36.32946607530499, 1e-5);
    EXPECT_NEAR(bs->meanBackscatter(), -19.16814426700427, 1e-5);
}

TEST_F(Decoder7kSnippetTest, ThirtyTwoBitSnippetsAndReversedRange)
{
    configure(10027);
    storeSettings();
    // An end before the start still gives one sample.
    const std::vector<Records7k::SnippetBeam> beams = { { 0, 50, 49, 40, { 100000 } } };
    const auto bs = item(decode(7028, Records7k::snippets(12, 1, beams)));
    ASSERT_NE(bs, nullptr);
    EXPECT_EQ(bs->getSource().second, 0);
    EXPECT_EQ(bs->headerWords()[2], 3);
    ASSERT_EQ(bs->beams().size(), 1u);
    ASSERT_EQ(bs->beams()[0].samples.size(), 1u);
    EXPECT_NEAR(bs->beams()[0].samples[0], -92.65919722292563, 1e-5);
}

TEST_F(Decoder7kSnippetTest, ErrorFlagGivesNoBeams)
{
    configure(10027);
    storeSettings();
    const std::vector<Records7k::SnippetBeam> beams = { { 0, 1, 1, 1, { 7 } } };
    const auto bs = item(decode(7028, Records7k::snippets(12, 0, beams, 1)));
    ASSERT_NE(bs, nullptr);
    EXPECT_TRUE(bs->beams().empty());
    EXPECT_DOUBLE_EQ(bs->meanBackscatter(), 0.0);
}

TEST_F(Decoder7kSnippetTest, RefusedOrIgnored)
{
    const std::vector<Records7k::SnippetBeam> beams = { { 0, 1, 1, 2, { 7, 8 } } };
    const Records7k::Body body = Records7k::snippets(12, 0, beams);

    EXPECT_EQ(decode(7028, body).messageId, 0) << "not configured";
    configure(10027);
    const DecodeResult early = decode(7028, body);
    EXPECT_EQ(early.messageId, 10027) << "before 7000";
    EXPECT_EQ(early.groupId, 12);
    EXPECT_TRUE(early.items.empty());
    EXPECT_EQ(early.status, 1);

    storeSettings();
    Records7k::Frame noTime;
    noTime.time = { 0, 0, 0.0f, 0, 0 };
    EXPECT_TRUE(decode(7028, body, noTime).items.empty());
    EXPECT_EQ(decode(7058, Records7k::calibratedSnippets(12, {}, {})).messageId, 0)
        << "7058 not wanted";
    EXPECT_NE(item(decode(7028, body)), nullptr);
}

// Beam and sample counts come from the record and are checked against it before use.
TEST_F(Decoder7kSnippetTest, CountsBeyondTheRecordAreRefused)
{
    configure(10027);
    storeSettings();
    Records7k::Frame cut;
    cut.checksum = false;

    // The last sample is missing.
    std::vector<Records7k::SnippetBeam> beams = { { 0, 10, 11, 13, { 1, 2, 3 } } };
    EXPECT_TRUE(decode(7028, Records7k::snippets(1, 0, beams), cut).items.empty());
    beams[0].samples.push_back(4);
    EXPECT_EQ(decode(7028, Records7k::snippets(1, 0, beams), cut).items.size(), 1u);

    // A range of four thousand million samples.
    const std::vector<Records7k::SnippetBeam> huge = { { 0, 0, 0, 0xFFFFFFFFu, { 1 } } };
    EXPECT_TRUE(decode(7028, Records7k::snippets(1, 0, huge), cut).items.empty());

    // More beams than descriptors.
    Records7k::Body many = Records7k::snippets(1, 0, beams);
    many.u16(14, 3);
    EXPECT_TRUE(decode(7028, many, cut).items.empty());
}

TEST_F(Decoder7kSnippetTest, CalibratedSnippets)
{
    configure(10028, true);
    storeSettings();
    const std::vector<Records7k::SnippetBeam> beams = {
        { 9, 30, 31, 31, {} },
        { 10, 5, 5, 5, {} },
    };
    Records7k::Frame frame;
    frame.systemEnumerator = 1;
    const DecodeResult result = decode(7058,
        Records7k::calibratedSnippets(444, beams, { { -20.5f, -30.25f }, { -12.0f } }), frame);
    EXPECT_EQ(result.messageId, 10028);
    EXPECT_EQ(result.groupId, 444);
    const auto bs = item(result);
    ASSERT_NE(bs, nullptr);
    EXPECT_EQ(bs->getSource(), RawDataMbeBs::Source(deviceId, 1));
    EXPECT_EQ(bs->headerWords()[0], 3);
    EXPECT_EQ(bs->headerWords()[1], 10028);
    EXPECT_EQ(bs->headerWords()[2], 4);
    ASSERT_EQ(bs->beams().size(), 2u);
    EXPECT_EQ(bs->beams()[0].beamNumber, 10);
    EXPECT_EQ(bs->beams()[0].words[0], 30);
    EXPECT_EQ(bs->beams()[0].words[1], 31);
    ASSERT_EQ(bs->beams()[0].samples.size(), 2u);
    EXPECT_FLOAT_EQ(bs->beams()[0].samples[0], -20.5f);
    EXPECT_FLOAT_EQ(bs->beams()[0].samples[1], -30.25f);
    EXPECT_EQ(bs->beams()[1].beamNumber, 11);
    EXPECT_FLOAT_EQ(bs->beams()[1].samples.at(0), -12.0f);
    EXPECT_DOUBLE_EQ(bs->meanBackscatter(), ((-20.5 - 30.25) / 2 - 12.0) / 2);

    EXPECT_EQ(decode(7028, Records7k::snippets(1, 0, {})).messageId, 0) << "7028 not wanted";
}
