#include "PacketTestBytes.h"

#include "acquisition/packetizers/PacketizerSeabat7K.h"

#include <gtest/gtest.h>

#include <numeric>

using Tvl::Decode::PacketizerSeabat7K;
using Tvl::IO::ByteVector;
using Tvl::IO::DataMessage_Ptr;
using namespace PacketTestBytes;

namespace {

void putLe(ByteVector &bytes, std::size_t at, uint64_t value, int width)
{
    for (int k = 0; k < width; ++k) {
        bytes[at + static_cast<std::size_t>(k)] = static_cast<uint8_t>(value >> (8 * k));
    }
}

uint32_t getLe32(const ByteVector &bytes, std::size_t at)
{
    uint32_t value = 0;
    for (int k = 3; k >= 0; --k) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(k)];
    }
    return value;
}

struct Frame
{
    uint16_t version = 5;
    uint16_t transmissionId = 1;
    uint32_t sequence = 0;
    uint32_t totalPackets = 1;
    uint32_t totalSize = 0;
    ByteVector data;
    // 0: header plus data.
    uint32_t packetSize = 0;
};

// A network frame laid out field by field as the 7k data format gives it.
ByteVector frameBytes(const Frame &f)
{
    ByteVector bytes(36, 0);
    putLe(bytes, 0, f.version, 2);
    putLe(bytes, 2, 36, 2);
    putLe(bytes, 4, f.totalPackets, 4);
    putLe(bytes, 8, 1, 2);
    putLe(bytes, 10, f.transmissionId, 2);
    putLe(bytes, 12, f.packetSize ? f.packetSize : 36 + f.data.size(), 4);
    putLe(bytes, 16, f.totalSize, 4);
    putLe(bytes, 20, f.sequence, 4);
    bytes.insert(bytes.end(), f.data.begin(), f.data.end());
    return bytes;
}

ByteVector counting(std::size_t count, uint8_t first)
{
    ByteVector data(count);
    std::iota(data.begin(), data.end(), first);
    return data;
}

// One transmission of a record split into parts, in frame order.
std::vector<ByteVector> transmission(const std::vector<ByteVector> &parts, uint16_t id)
{
    uint32_t total = 0;
    for (const auto &p : parts) {
        total += static_cast<uint32_t>(p.size());
    }
    std::vector<ByteVector> frames;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Frame f;
        f.transmissionId = id;
        f.sequence = static_cast<uint32_t>(i);
        f.totalPackets = static_cast<uint32_t>(parts.size());
        f.totalSize = total;
        f.data = parts[i];
        frames.push_back(frameBytes(f));
    }
    return frames;
}

ByteVector joined(const std::vector<ByteVector> &frames)
{
    ByteVector all;
    for (const auto &f : frames) {
        all.insert(all.end(), f.begin(), f.end());
    }
    return all;
}

// The packet a transmission must become: the first header saying one frame of
// the whole size, then the data parts in order.
ByteVector expectedPacket(const std::vector<ByteVector> &parts, uint16_t id)
{
    ByteVector whole;
    for (const auto &p : parts) {
        whole.insert(whole.end(), p.begin(), p.end());
    }
    Frame f;
    f.transmissionId = id;
    f.totalSize = static_cast<uint32_t>(whole.size());
    f.data = whole;
    return frameBytes(f);
}

std::vector<ByteVector> feed(PacketizerSeabat7K &packetizer, const ByteVector &bytes)
{
    std::vector<ByteVector> out;
    for (const DataMessage_Ptr &p : packetizer.packetize(bytes, 100.0, 10.0)) {
        out.push_back(p->bytes);
    }
    return out;
}

const std::vector<ByteVector> threeParts
    = { counting(100, 0), counting(50, 100), counting(30, 150) };

TEST(PacketizerSeabat7KTest, KindAndSingleFrameTransmission)
{
    PacketizerSeabat7K packetizer;
    EXPECT_EQ(packetizer.kind(), 7);
    const ByteVector frame = joined(transmission({ counting(80, 1) }, 3));
    EXPECT_EQ(feed(packetizer, frame), std::vector<ByteVector> { frame });
    EXPECT_TRUE(packetizer.bufferedBytes().empty());
}

TEST(PacketizerSeabat7KTest, ThreeFramesJoinIntoOnePacket)
{
    PacketizerSeabat7K packetizer;
    const std::vector<ByteVector> packets = feed(packetizer, joined(transmission(threeParts, 9)));
    ASSERT_EQ(packets.size(), 1u);
    // 100 + 50 + 30 data bytes behind one header.
    EXPECT_EQ(packets[0].size(), 216u);
    EXPECT_EQ(getLe32(packets[0], 4), 1u);
    EXPECT_EQ(getLe32(packets[0], 12), 216u);
    EXPECT_EQ(packets[0], expectedPacket(threeParts, 9));
    EXPECT_TRUE(packetizer.bufferedBytes().empty());
}

TEST(PacketizerSeabat7KTest, ByteByByteGivesTheSamePacket)
{
    PacketizerSeabat7K packetizer;
    const ByteVector stream = joined(transmission(threeParts, 4));
    std::vector<ByteVector> packets;
    for (std::size_t i = 0; i < stream.size(); ++i) {
        for (auto &p : feed(packetizer, ByteVector { stream[i] })) {
            // Nothing may come before the last byte is in.
            EXPECT_EQ(i, stream.size() - 1);
            packets.push_back(p);
        }
    }
    EXPECT_EQ(packets, std::vector<ByteVector> { expectedPacket(threeParts, 4) });
}

TEST(PacketizerSeabat7KTest, TwoTransmissionsInOneReadGiveTwoPackets)
{
    PacketizerSeabat7K packetizer;
    const std::vector<ByteVector> second = { counting(40, 7) };
    const ByteVector stream
        = concat({ joined(transmission(threeParts, 1)), joined(transmission(second, 2)) });
    const std::vector<ByteVector> expected
        = { expectedPacket(threeParts, 1), expectedPacket(second, 2) };
    EXPECT_EQ(feed(packetizer, stream), expected);
}

TEST(PacketizerSeabat7KTest, LeadingGarbageIsDropped)
{
    PacketizerSeabat7K packetizer;
    // Noise that holds the start marker in front of an invalid header (total
    // records 0), then a frame.
    ByteVector garbage = concat({ bytes("noise"), bytes({ 5, 0, 36, 0 }), filled(40, 0) });
    const ByteVector frame = joined(transmission({ counting(70, 3) }, 5));
    EXPECT_EQ(feed(packetizer, concat({ garbage, frame })), std::vector<ByteVector> { frame });
    EXPECT_EQ(packetizer.droppedBytes(), static_cast<qint64>(garbage.size()));
    EXPECT_EQ(packetizer.droppedTransmissions(), 0);
}

struct BrokenCase
{
    const char *name;
    std::vector<std::size_t> frameOrder;
};

class PacketizerSeabat7KBrokenTest : public testing::TestWithParam<BrokenCase>
{ };

// A transmission whose frames do not fit together costs only itself: the
// complete transmission behind it still arrives.
TEST_P(PacketizerSeabat7KBrokenTest, LosesOnlyTheBrokenTransmission)
{
    const auto frames = transmission(threeParts, 1);
    const auto intruder = transmission(threeParts, 77);
    ByteVector broken;
    for (const std::size_t i : GetParam().frameOrder) {
        const ByteVector &f = i < 3 ? frames[i] : intruder[i - 3];
        broken.insert(broken.end(), f.begin(), f.end());
    }
    const std::vector<ByteVector> next = { counting(64, 9) };
    PacketizerSeabat7K packetizer;
    EXPECT_EQ(feed(packetizer, concat({ broken, joined(transmission(next, 2)) })),
        std::vector<ByteVector> { expectedPacket(next, 2) });
    EXPECT_EQ(packetizer.droppedTransmissions(), 1);
    EXPECT_TRUE(packetizer.bufferedBytes().empty());
}

INSTANTIATE_TEST_SUITE_P(Frames, PacketizerSeabat7KBrokenTest,
    testing::Values(BrokenCase { "MissingMiddle", { 0, 2 } },
        BrokenCase { "Repeated", { 0, 1, 1 } },
        BrokenCase { "OtherTransmissionBetween", { 0, 4 } }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PacketizerSeabat7KTest, VersionSixIsAcceptedInsideButStartsNothing)
{
    auto frames = transmission(threeParts, 6);
    putLe(frames[1], 0, 6, 2);
    ByteVector expected = expectedPacket(threeParts, 6);
    PacketizerSeabat7K packetizer;
    EXPECT_EQ(feed(packetizer, joined(frames)), std::vector<ByteVector> { expected });

    auto lone = transmission({ counting(50, 0) }, 8);
    putLe(lone[0], 0, 6, 2);
    PacketizerSeabat7K other;
    EXPECT_TRUE(feed(other, lone[0]).empty());
}

TEST(PacketizerSeabat7KTest, PacketSizeClaimingMoreWaitsAndKeepsTheSurplus)
{
    Frame f;
    f.data = counting(60, 0);
    f.totalSize = 50;
    f.packetSize = 36 + 60;
    const ByteVector frame = frameBytes(f);
    PacketizerSeabat7K packetizer;
    // Total size + 36 bytes are in, but not all of the packet size.
    EXPECT_TRUE(feed(packetizer, ByteVector(frame.begin(), frame.begin() + 90)).empty());
    const auto packets = feed(packetizer, ByteVector(frame.begin() + 90, frame.end()));
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0], ByteVector(frame.begin(), frame.begin() + 86));
    EXPECT_EQ(packetizer.bufferedBytes().size(), 10u);
}

// Data parts shorter than the announced total would make the packet take the
// next transmission's bytes: the short one is given up instead.
TEST(PacketizerSeabat7KTest, DataShorterThanTheTotalIsGivenUp)
{
    Frame f;
    f.data = counting(40, 0);
    f.totalSize = 60;
    const ByteVector next = joined(transmission({ counting(30, 5) }, 2));
    PacketizerSeabat7K packetizer;
    EXPECT_EQ(feed(packetizer, concat({ frameBytes(f), next })), std::vector<ByteVector> { next });
    EXPECT_EQ(packetizer.droppedTransmissions(), 1);
}

TEST(PacketizerSeabat7KTest, HeaderAtTheVeryEndWaits)
{
    const ByteVector frame = joined(transmission({ counting(20, 0) }, 1));
    PacketizerSeabat7K packetizer;
    EXPECT_TRUE(feed(packetizer, ByteVector(frame.begin(), frame.begin() + 36)).empty());
    EXPECT_EQ(packetizer.bufferedBytes().size(), 36u);
    EXPECT_EQ(feed(packetizer, ByteVector(frame.begin() + 36, frame.end())),
        std::vector<ByteVector> { frame });
}

// A water-column record of 3 MiB in frames of 60000 data bytes: more than the
// search window, so it must be waited for as its first frame announces.
TEST(PacketizerSeabat7KTest, LargeRecordsArriveWhole)
{
    std::vector<ByteVector> parts;
    std::size_t left = 3u * 1024 * 1024;
    uint8_t seed = 0;
    while (left > 0) {
        const std::size_t n = std::min<std::size_t>(left, 60000);
        parts.push_back(counting(n, seed++));
        left -= n;
    }
    const ByteVector stream = joined(transmission(parts, 11));
    PacketizerSeabat7K packetizer;
    std::vector<ByteVector> packets;
    for (std::size_t at = 0; at < stream.size(); at += 65536) {
        const auto end = stream.begin() + std::min(stream.size(), at + 65536);
        for (auto &p : feed(packetizer, ByteVector(stream.begin() + at, end))) {
            packets.push_back(p);
        }
    }
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0], expectedPacket(parts, 11));
    EXPECT_EQ(packetizer.droppedBytes(), 0);
}

TEST(PacketizerSeabat7KTest, TransmissionAboveTheCapIsDroppedAndCounted)
{
    Frame huge;
    huge.totalPackets = 2;
    huge.totalSize = 64u * 1024 * 1024;
    huge.data = counting(10, 0);
    const ByteVector frame = joined(transmission({ counting(30, 1) }, 2));
    PacketizerSeabat7K packetizer;
    EXPECT_EQ(
        feed(packetizer, concat({ frameBytes(huge), frame })), std::vector<ByteVector> { frame });
    EXPECT_EQ(packetizer.droppedTransmissions(), 1);
}

TEST(PacketizerSeabat7KTest, SearchKeepsOnlyTheNewestWindowWithoutAFirstFrame)
{
    PacketizerSeabat7K packetizer;
    EXPECT_TRUE(feed(packetizer, filled(600000, 0xAA)).empty());
    EXPECT_EQ(packetizer.bufferedBytes().size(), 524000u);
    EXPECT_EQ(packetizer.droppedBytes(), 600000 - 524000);
}

TEST(PacketizerSeabat7KTest, CloneKeepsTheBufferedBytes)
{
    const ByteVector frame = joined(transmission({ counting(20, 0) }, 1));
    PacketizerSeabat7K packetizer;
    feed(packetizer, ByteVector(frame.begin(), frame.begin() + 30));
    auto copy = packetizer.clone();
    EXPECT_EQ(copy->kind(), 7);
    const auto packets = copy->packetize(ByteVector(frame.begin() + 30, frame.end()), 1.0, 1.0);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0]->bytes, frame);
}

} // namespace
