/*
 * Checks that Message_ParsedData acts as a thin wrapper: its queries give what the wrapped raw
 * item gives, and its stream is a short header followed by that item's own stream form. A ping and
 * a position serve as the wrapped items, so the reader has to pick the class from the kind in the
 * header. Empty wrappers and refused streams must both end with no item and neutral answers.
 */
#include "StreamBytes.h"

#include "acquisition/items/Message_ParsedData.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataPos.h"

#include <gtest/gtest.h>

using Tvl::Data::ItemId;
using Tvl::Data::ItemValue;
using Tvl::Data::MbeBeam;
using Tvl::Data::RawDataMbe;
using Tvl::Data::RawDataPos;
using Tvl::OrvixShared::Message_ParsedData;

namespace {

std::shared_ptr<RawDataMbe> samplePing()
{
    auto ping = std::make_shared<RawDataMbe>(21, 3);
    ping->setDecodedTime(1600000000.25);
    // Differs from the decoded time by 0.25 s, so a getter that returns the wrong one of the two
    // is noticed.
    ping->setTimeTag(1600000000.5);
    ping->setPingNumber(4711);
    ping->setSoundVelocity(1500.0);
    MbeBeam beam;
    beam.beamNumber = 1;
    beam.travelTime = 0.02;
    beam.beamAngle = -30.0f;
    ping->beams().push_back(beam);
    // push_back copied the first beam, so the same object can be changed for the second. Beam 2
    // keeps the travel time of 0.02 and only mirrors the angle.
    beam.beamNumber = 2;
    beam.beamAngle = 30.0f;
    ping->beams().push_back(beam);
    return ping;
}

std::shared_ptr<RawDataPos> samplePosition()
{
    auto position = std::make_shared<RawDataPos>();
    position->getSource() = { 15, 2 };
    position->setDecodedTime(1600000100.75);
    position->setPosition(512345.25, 5765432.5, 1.25, 100);
    position->setPositionMode(4);
    return position;
}

// Addresses the ping number: asked of samplePing through the wrapper, it yields 4711.
ItemId pingNumberId()
{
    ItemId id;
    id.firstId = 3;
    id.secondId = -1;
    id.dataKind = 4;
    id.itemType = 401;
    return id;
}

} // namespace

TEST(Message_ParsedDataTest, ReadsLikeTheWrappedPosition)
{
    const auto position = samplePosition();
    const Message_ParsedData parsed(position);
    EXPECT_EQ(parsed.getKind(), 503);
    // Compared with the wrapped item rather than a constant, since the wrapper has to pass the
    // answer on.
    EXPECT_EQ(parsed.getSourceId(), position->getSourceId());
    EXPECT_EQ(parsed.getTime(), 1600000100.75);
    EXPECT_EQ(parsed.isValid(), position->isValid());
    EXPECT_TRUE(parsed.isValid());

    std::vector<ItemId> ids;
    std::vector<ItemId> positionIds;
    EXPECT_TRUE(parsed.getItemIds(ids));
    ASSERT_TRUE(position->getItemIds(positionIds));
    ASSERT_EQ(ids.size(), positionIds.size());
    // An empty list would let the loop below pass without comparing anything.
    ASSERT_FALSE(ids.empty());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(ids[i].typedKey(), positionIds[i].typedKey()) << i;
        ItemValue fromParsed;
        ItemValue fromPosition;
        // Both calls must agree on success or failure. They also fill the two values that the next
        // checks compare.
        EXPECT_EQ(
            parsed.getItemValue(ids[i], fromParsed), position->getItemValue(ids[i], fromPosition))
            << i;
        EXPECT_EQ(fromParsed.key, fromPosition.key) << i;
        EXPECT_EQ(fromParsed.value, fromPosition.value) << i;
    }
}

TEST(Message_ParsedDataTest, ReadsLikeTheWrappedPing)
{
    const auto ping = samplePing();
    const Message_ParsedData parsed(ping);
    EXPECT_EQ(parsed.getKind(), 503);
    EXPECT_EQ(parsed.item(), ping);
    EXPECT_EQ(parsed.getSourceId(), 21);
    // The time is the decoded one, .25, and not the time tag, .5.
    EXPECT_EQ(parsed.getTime(), 1600000000.25);
    EXPECT_EQ(parsed.getDecodedTime(), 1600000000.25);
    EXPECT_EQ(parsed.getTimeTag(), 1600000000.5);
    EXPECT_TRUE(parsed.isValid());
    EXPECT_EQ(parsed.getTimeRange(0.0), std::make_pair(1600000000.25, 1600000000.25));

    std::vector<ItemId> ids;
    std::vector<ItemId> pingIds;
    EXPECT_TRUE(parsed.getItemIds(ids));
    ping->getItemIds(pingIds);
    EXPECT_EQ(ids.size(), pingIds.size());

    ItemValue value;
    ASSERT_TRUE(parsed.getItemValue(pingNumberId(), value));
    EXPECT_EQ(value.value.toUInt(), 4711u);
}

TEST(Message_ParsedDataTest, EmptyItemAnswersNeutrally)
{
    Message_ParsedData parsed(samplePing());
    parsed.clear();
    const Message_ParsedData fresh;
    // An item that was filled and then cleared has to behave exactly like one that never held
    // anything.
    const Message_ParsedData *const items[] = { &parsed, &fresh };
    for (const Message_ParsedData *item : items) {
        EXPECT_EQ(item->item(), nullptr);
        EXPECT_EQ(item->getSourceId(), 0);
        EXPECT_EQ(item->getTime(), 0.0);
        EXPECT_FALSE(item->isValid());
        std::vector<ItemId> ids;
        EXPECT_FALSE(item->getItemIds(ids));
        ItemValue value;
        EXPECT_FALSE(item->getItemValue(pingNumberId(), value));
        // Starts opposite to the expected result, so writing an empty item has to report the
        // failure and leave no bytes behind.
        bool ok = true;
        EXPECT_TRUE(StreamBytes::written(*item, &ok).isEmpty());
        EXPECT_FALSE(ok);
    }
}

TEST(Message_ParsedDataTest, StreamIsVersionKindAndTheItemsOwnForm)
{
    const auto ping = samplePing();
    bool ok = false;
    const QByteArray bytes = StreamBytes::written(Message_ParsedData(ping), &ok);
    EXPECT_TRUE(ok);
    // Two big-endian 32-bit numbers: version 1, then kind 4 for the ping.
    EXPECT_EQ(bytes.left(8), StreamBytes::hex("00000001 00000004"));
    EXPECT_EQ(bytes.mid(8), StreamBytes::written(*ping));
}

TEST(Message_ParsedDataTest, RoundTripOfAPositionGivesAnEqualPosition)
{
    const auto position = samplePosition();
    Message_ParsedData read;
    ASSERT_TRUE(StreamBytes::read(read, StreamBytes::written(Message_ParsedData(position))));
    // The wrapper hands out a base pointer. The cast gives null if the reader created another
    // class, hence the ASSERT before it is used.
    const auto *readPosition = dynamic_cast<const RawDataPos *>(read.item().get());
    ASSERT_NE(readPosition, nullptr);
    EXPECT_EQ(readPosition->getX(), 512345.25);
    EXPECT_EQ(readPosition->getPositionMode(), 4);
    // Comparing the written bytes covers all that the stream carries, beyond the two fields
    // checked by name.
    EXPECT_EQ(StreamBytes::written(*readPosition), StreamBytes::written(*position));
}

TEST(Message_ParsedDataTest, RoundTripGivesTheSameRawKindWithEqualContents)
{
    const auto ping = samplePing();
    Message_ParsedData read;
    ASSERT_TRUE(StreamBytes::read(read, StreamBytes::written(Message_ParsedData(ping))));
    const auto *readPing = dynamic_cast<const RawDataMbe *>(read.item().get());
    ASSERT_NE(readPing, nullptr);
    EXPECT_EQ(readPing->pingNumber(), 4711u);
    EXPECT_EQ(readPing->beams().size(), 2u);
    EXPECT_EQ(StreamBytes::written(*readPing), StreamBytes::written(*ping));
}

TEST(Message_ParsedDataTest, RefusedStreamsLeaveTheItemEmpty)
{
    // The damaged cases derive from one good stream, so each differs from readable input in a
    // single respect.
    const QByteArray good = StreamBytes::written(Message_ParsedData(samplePing()));
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    QByteArray version3 = good;
    version3.replace(0, 4, StreamBytes::int32(3));
    QByteArray kind0 = good;
    // Bytes 0 to 3 hold the version and 4 to 7 the kind, so this leaves the version and the item
    // data as they were.
    kind0.replace(4, 4, StreamBytes::int32(0));
    QByteArray kind12 = good;
    kind12.replace(4, 4, StreamBytes::int32(12));
    // The cuts hit different places: 3 bytes off the end break the item itself, while keeping 6
    // bytes leaves the version and just half of the kind.
    const Case cases[] = {
        { "version 3", version3 },
        { "kind 0", kind0 },
        { "kind 12", kind12 },
        { "truncated item", good.left(good.size() - 3) },
        { "no kind", good.left(6) },
    };
    for (const Case &c : cases) {
        // A new filled item for each case, so a null item afterwards shows that this very read
        // dropped the old content.
        Message_ParsedData parsed(samplePing());
        EXPECT_FALSE(StreamBytes::read(parsed, c.bytes)) << c.what;
        EXPECT_EQ(parsed.item(), nullptr) << c.what;
    }
}
