#include "modules/grouping/MessageGrouperAuto.h"
#include "modules/grouping/MessageGrouperDummy.h"
#include "modules/grouping/MessageGrouperFactory.h"
#include "modules/grouping/MessageGrouperFragmentCombiner.h"
#include "modules/grouping/MessageGrouperOnSameID.h"

#include "data/raw/RawDataTime.h"
#include "decode/decoders/IDecoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Tvl::IO::DataMessage_Ptr;
using Tvl::SurveyConfig::Devices::DecodeResult;
using Tvl::SurveyConfig::Devices::DecoderPacket;
using Tvl::SurveyConfig::Devices::DeviceDecodeSetup;
using Tvl::SurveyConfig::Devices::IDecoder;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

class FakeDecoder : public IDecoder
{
public:
    FakeDecoder(qint32 mode, qint32 fragmentBytes)
        : m_mode(mode)
        , m_fragmentBytes(fragmentBytes)
    { }
    qint32 kind() const override { return 9999; }
    qint32 groupingMode() const override { return m_mode; }
    qint32 fragmentSize() const override { return m_fragmentBytes; }
    void configure(const sDriverSettings &, const DeviceDecodeSetup &) override { }
    DecodeResult decode(const DecoderPacket &) override { return {}; }

private:
    qint32 m_mode;
    qint32 m_fragmentBytes;
};

DataMessage_Ptr packet(int byteCount = 10)
{
    return Tvl::IO::makeDataMessage(1, 0.0, 0.0, Tvl::IO::ByteVector(byteCount, 0x55));
}

DecodeResult decoded(int recordType, qint64 group, bool withItem = false)
{
    DecodeResult result;
    result.messageId = recordType;
    result.groupId = group;
    if (withItem)
        result.items.push_back(std::make_shared<Tvl::Data::RawDataTime>());
    return result;
}

struct Sent
{
    DataMessage_Ptr packet;
    DecodeResult decoded;
};

Sent make(int recordType, qint64 group, int byteCount = 10, bool withItem = false)
{
    return { packet(byteCount), decoded(recordType, group, withItem) };
}

int add(MessageGrouperBase &grouper, const Sent &sent)
{
    return grouper.addMessage(sent.packet, sent.decoded);
}

// The output is exactly these packets, in order, with their decoder results.
void expectOutput(const MessageGrouperBase &grouper, const std::vector<Sent> &expected)
{
    ASSERT_EQ(expected.size(), grouper.outPackets().size());
    ASSERT_EQ(expected.size(), grouper.outDecoded().size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].packet, grouper.outPackets()[i]) << "entry " << i;
        EXPECT_EQ(expected[i].decoded.messageId, grouper.outDecoded()[i].messageId);
        EXPECT_EQ(expected[i].decoded.groupId, grouper.outDecoded()[i].groupId);
    }
}

constexpr int typeA = 7000;
constexpr int typeB = 7004;
constexpr int typeC = 7027;

} // namespace

TEST(MessageGrouperAutoTest, LearnsTheClosingTypeAtTheFirstPacketOfTheNextPing)
{
    MessageGrouperAuto grouper;
    const Sent a7 = make(typeA, 7), b7 = make(typeB, 7), c7 = make(typeC, 7);
    EXPECT_EQ(0, add(grouper, a7));
    EXPECT_EQ(0, add(grouper, b7));
    EXPECT_EQ(0, add(grouper, c7));
    EXPECT_TRUE(grouper.outPackets().empty());

    const Sent a8 = make(typeA, 8), b8 = make(typeB, 8), c8 = make(typeC, 8);
    EXPECT_EQ(1, add(grouper, a8));
    expectOutput(grouper, { a7, b7, c7 });
    EXPECT_EQ(typeC, grouper.closingType());

    // From now on the closing record completes its ping at once.
    EXPECT_EQ(0, add(grouper, b8));
    EXPECT_EQ(1, add(grouper, c8));
    expectOutput(grouper, { a8, b8, c8 });

    const Sent a9 = make(typeA, 9);
    EXPECT_EQ(0, add(grouper, a9));
    expectOutput(grouper, { a8, b8, c8 });
}

TEST(MessageGrouperAutoTest, PacketsWithoutGroupNumberAreGroupsOfOneBesideThePendingGroup)
{
    MessageGrouperAuto grouper;
    const Sent a7 = make(typeA, 7);
    EXPECT_EQ(0, add(grouper, a7));
    for (int i = 0; i < 3; ++i) {
        const Sent loose = make(typeB, 0);
        EXPECT_EQ(1, add(grouper, loose));
        expectOutput(grouper, { loose });
    }
    // The pending ping was left alone.
    const Sent a8 = make(typeA, 8);
    EXPECT_EQ(1, add(grouper, a8));
    expectOutput(grouper, { a7 });
}

TEST(MessageGrouperAutoTest, TwentyFirstPendingPacketForcesAllOutAndForgetsTheClosingType)
{
    MessageGrouperAuto grouper;
    add(grouper, make(typeA, 1));
    const Sent first = make(typeB, 2);
    ASSERT_EQ(1, add(grouper, first));
    ASSERT_EQ(typeA, grouper.closingType());

    std::vector<Sent> pending { first };
    for (int n = 2; n <= 20; ++n) {
        pending.push_back(make(typeB, 2));
        EXPECT_EQ(0, add(grouper, pending.back())) << n << " pending";
    }
    pending.push_back(make(typeB, 2));
    EXPECT_EQ(2, add(grouper, pending.back()));
    expectOutput(grouper, pending);
    EXPECT_EQ(0, grouper.closingType());
}

TEST(MessageGrouperAutoTest, ResetKeepsTheLearntTypeAndConfigureForgetsIt)
{
    MessageGrouperAuto grouper;
    add(grouper, make(typeA, 1));
    add(grouper, make(typeC, 1));
    add(grouper, make(typeA, 2));
    ASSERT_EQ(typeC, grouper.closingType());

    grouper.reset();
    EXPECT_TRUE(grouper.outPackets().empty());
    EXPECT_EQ(typeC, grouper.closingType());
    const Sent a3 = make(typeA, 3), c3 = make(typeC, 3);
    EXPECT_EQ(0, add(grouper, a3));
    EXPECT_EQ(1, add(grouper, c3));
    expectOutput(grouper, { a3, c3 });

    grouper.configure(nullptr);
    EXPECT_EQ(0, grouper.closingType());
    EXPECT_TRUE(grouper.outPackets().empty());
}

TEST(MessageGrouperOnSameIDTest, GroupGoesOutWithTheFirstPacketOfTheNextWithoutIt)
{
    MessageGrouperOnSameID grouper;
    const Sent a = make(typeA, 41), b = make(typeB, 41);
    EXPECT_EQ(0, add(grouper, a));
    EXPECT_EQ(0, add(grouper, b));
    const Sent next = make(typeA, 42);
    EXPECT_EQ(1, add(grouper, next));
    expectOutput(grouper, { a, b });
    const Sent after = make(typeA, 43);
    EXPECT_EQ(1, add(grouper, after));
    expectOutput(grouper, { next });
}

TEST(MessageGrouperOnSameIDTest, SinglePacketNeverCompletesAGroupByItself)
{
    // Also not a first packet with a number other than the "nothing pending" 0.
    for (qint64 group : { qint64(0), qint64(5) }) {
        MessageGrouperOnSameID grouper;
        EXPECT_EQ(0, add(grouper, make(typeA, group))) << group;
        EXPECT_TRUE(grouper.outPackets().empty());
    }
}

TEST(MessageGrouperOnSameIDTest, TwentyFirstPacketOfOneNumberForcesTheFirstTwentyOut)
{
    for (qint64 group : { qint64(0), qint64(12) }) {
        MessageGrouperOnSameID grouper;
        std::vector<Sent> sent;
        for (int n = 1; n <= 20; ++n) {
            sent.push_back(make(typeA, group));
            EXPECT_EQ(0, add(grouper, sent.back())) << "group " << group << ", packet " << n;
        }
        sent.push_back(make(typeA, group));
        EXPECT_EQ(2, add(grouper, sent.back())) << group;
        expectOutput(grouper, std::vector<Sent>(sent.begin(), sent.begin() + 20));

        // The 21st stayed pending and goes out alone with the next group's first packet.
        EXPECT_EQ(1, add(grouper, make(typeA, group + 1)));
        expectOutput(grouper, { sent.back() });
    }
}

TEST(MessageGrouperOnSameIDTest, GroupNumbersAreComparedAtTheirFullWidth)
{
    struct Case
    {
        qint64 group;
        qint64 next;
    };
    // Numbers past 2^31, and numbers that agree in their low 32 bits only.
    const Case cases[] = {
        { 0x80000005LL, 0x80000006LL },
        { 0x7FFFFFFFLL, 0x80000000LL },
        { 7, 0x100000007LL },
        { 0x123456789ALL, 0x133456789ALL },
    };
    for (const Case &c : cases) {
        MessageGrouperOnSameID grouper;
        const Sent a = make(typeA, c.group), b = make(typeB, c.group), d = make(typeC, c.group);
        EXPECT_EQ(0, add(grouper, a)) << std::hex << c.group;
        EXPECT_EQ(0, add(grouper, b)) << std::hex << c.group;
        EXPECT_EQ(0, add(grouper, d)) << std::hex << c.group;
        EXPECT_EQ(1, add(grouper, make(typeA, c.next))) << std::hex << c.next;
        expectOutput(grouper, { a, b, d });
    }
}

TEST(MessageGrouperFlushTest, PingGroupersHandOutThePendingGroupOnce)
{
    const std::shared_ptr<MessageGrouperBase> groupers[]
        = { std::make_shared<MessageGrouperAuto>(), std::make_shared<MessageGrouperOnSameID>() };
    for (const auto &grouper : groupers) {
        EXPECT_FALSE(grouper->flushPending());
        const Sent a7 = make(typeA, 7), b7 = make(typeB, 7);
        ASSERT_EQ(0, add(*grouper, a7));
        ASSERT_EQ(0, add(*grouper, b7));
        ASSERT_TRUE(grouper->flushPending());
        expectOutput(*grouper, { a7, b7 });
        // Nothing is left: a second flush has nothing and keeps the output.
        EXPECT_FALSE(grouper->flushPending());
        expectOutput(*grouper, { a7, b7 });

        // After a flush the next packet opens a group of its own.
        const Sent a8 = make(typeA, 8);
        EXPECT_EQ(0, add(*grouper, a8));
        EXPECT_TRUE(grouper->flushPending());
        expectOutput(*grouper, { a8 });
    }
}

TEST(MessageGrouperFlushTest, FlushAfterACompletedGroupHandsOutOnlyTheNewestPacket)
{
    const std::shared_ptr<MessageGrouperBase> groupers[]
        = { std::make_shared<MessageGrouperAuto>(), std::make_shared<MessageGrouperOnSameID>() };
    for (const auto &grouper : groupers) {
        const Sent a7 = make(typeA, 7), a8 = make(typeA, 8);
        add(*grouper, a7);
        ASSERT_EQ(1, add(*grouper, a8));
        ASSERT_TRUE(grouper->flushPending());
        expectOutput(*grouper, { a8 });
    }
}

TEST(MessageGrouperFlushTest, GroupersWithoutAPingHaveNothingToFlush)
{
    MessageGrouperDummy dummy;
    add(dummy, make(typeA, 3));
    EXPECT_FALSE(dummy.flushPending());
    // Fragments that decoded to nothing are no group.
    MessageGrouperFragmentCombiner combiner;
    ASSERT_EQ(0, add(combiner, make(typeA, 0, 100)));
    EXPECT_FALSE(combiner.flushPending());
}

TEST(MessageGrouperFragmentCombinerTest, FragmentsGoOutWhenTheBytesReachTheLimit)
{
    MessageGrouperFragmentCombiner grouper;
    ASSERT_EQ(10240, grouper.maxBytes());
    // 4000 + 4000 = 8000 < 10240 waits; the third makes 12000.
    const Sent f1 = make(typeA, 0, 4000), f2 = make(typeA, 0, 4000), f3 = make(typeA, 0, 4000);
    EXPECT_EQ(0, add(grouper, f1));
    EXPECT_EQ(0, add(grouper, f2));
    EXPECT_EQ(1, add(grouper, f3));
    expectOutput(grouper, { f1, f2, f3 });

    // The byte count started again: two more fragments still wait.
    EXPECT_EQ(0, add(grouper, make(typeA, 0, 4000)));
    EXPECT_EQ(0, add(grouper, make(typeA, 0, 4000)));
}

TEST(MessageGrouperFragmentCombinerTest, FragmentThatDecodesEndsTheGroup)
{
    MessageGrouperFragmentCombiner grouper;
    const Sent f1 = make(typeA, 0, 100), f2 = make(typeA, 0, 100, true);
    EXPECT_EQ(0, add(grouper, f1));
    EXPECT_EQ(1, add(grouper, f2));
    expectOutput(grouper, { f1, f2 });
    EXPECT_EQ(1u, grouper.outDecoded()[1].items.size());
}

TEST(MessageGrouperFragmentCombinerTest, ResetForgetsTheBytesCollected)
{
    MessageGrouperFragmentCombiner grouper;
    add(grouper, make(typeA, 0, 8000));
    grouper.reset();
    const Sent f = make(typeA, 0, 4000);
    EXPECT_EQ(0, add(grouper, f));
}

TEST(MessageGrouperDummyTest, EveryPacketIsAGroupOfOne)
{
    MessageGrouperDummy grouper;
    EXPECT_EQ(1u, grouper.outPackets().size());
    EXPECT_EQ(1u, grouper.outDecoded().size());
    for (qint64 group : { qint64(3), qint64(3), qint64(0) }) {
        const Sent s = make(typeA, group);
        EXPECT_EQ(1, add(grouper, s));
        expectOutput(grouper, { s });
    }
    grouper.reset();
    EXPECT_EQ(1u, grouper.outPackets().size());
}

TEST(MessageGrouperFactoryTest, ModeOfTheDecoderChoosesTheGrouper)
{
    struct Case
    {
        qint32 mode;
        bool (*isExpected)(MessageGrouperBase *);
    };
    const Case cases[] = {
        { 0,
            [](MessageGrouperBase *g) {
                return dynamic_cast<MessageGrouperDummy *>(g) != nullptr;
            } },
        { 1,
            [](MessageGrouperBase *g) {
                return dynamic_cast<MessageGrouperAuto *>(g) != nullptr;
            } },
        { 2,
            [](MessageGrouperBase *g) {
                return dynamic_cast<MessageGrouperOnSameID *>(g) != nullptr;
            } },
        { 3,
            [](MessageGrouperBase *g) {
                return dynamic_cast<MessageGrouperFragmentCombiner *>(g) != nullptr;
            } },
        { 4, [](MessageGrouperBase *g) { return g == nullptr; } },
        { -1, [](MessageGrouperBase *g) { return g == nullptr; } },
    };
    for (const Case &c : cases) {
        const auto grouper = createGrouper(std::make_shared<FakeDecoder>(c.mode, 0));
        EXPECT_TRUE(c.isExpected(grouper.get())) << "mode " << c.mode;
    }
    const auto withoutDecoder = createGrouper(nullptr);
    EXPECT_NE(nullptr, dynamic_cast<MessageGrouperDummy *>(withoutDecoder.get()));
}

TEST(MessageGrouperFactoryTest, FragmentCombinerTakesTheDecodersLimit)
{
    const auto grouper = createGrouper(std::make_shared<FakeDecoder>(3, 6000));
    auto *combiner = dynamic_cast<MessageGrouperFragmentCombiner *>(grouper.get());
    ASSERT_NE(nullptr, combiner);
    EXPECT_EQ(6000, combiner->maxBytes());
    EXPECT_EQ(0, add(*combiner, make(typeA, 0, 4000)));
    EXPECT_EQ(1, add(*combiner, make(typeA, 0, 4000)));
}
