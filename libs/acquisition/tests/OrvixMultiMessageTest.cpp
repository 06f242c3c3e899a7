/*
 * Checks OrvixMultiMessage, a batch of shared data items from one sender that keeps routing flags
 * for raw, parsed and result data. The flags depend on the kinds of the items and must come out
 * the same whether the batch is built at once, filled item by item or copied. The remaining tests
 * cover order, sharing and ownership of the items, and null entries, which are left out on every
 * way in that is tried here.
 */
#include "TestItems.h"

#include "acquisition/bus/OrvixMultiMessage.h"

#include <gtest/gtest.h>

using namespace Tvl::OrvixShared;
using TestItems::items;
using TestItems::KindItem;

namespace {

// A list of item kinds and the three flags a batch of them must show.
struct FlagCase
{
    QVector<qint32> kinds;
    bool raw;
    bool parsed;
    bool results;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FlagCase. A failing case then reads "kinds 504 503 100" instead of raw bytes.
void PrintTo(const FlagCase &c, std::ostream *out)
{
    *out << "kinds";
    for (qint32 kind : c.kinds)
        *out << ' ' << kind;
}

class RoutingFlagsTest : public testing::TestWithParam<FlagCase>
{ };

} // namespace

TEST_P(RoutingFlagsTest, FlagsFollowTheItems)
{
    const FlagCase &c = GetParam();
    const OrvixMultiMessage built(1, items(c.kinds));
    EXPECT_EQ(built.hasRawData(), c.raw);
    EXPECT_EQ(built.hasParsedData(), c.parsed);
    EXPECT_EQ(built.hasResults(), c.results);

    // Adding the same items one by one ends with the same flags.
    OrvixMultiMessage added;
    // Starts from an empty batch, so the flags have to be updated by addItem alone.
    for (const Tvl::Data::IData_Ptr &item : built.items())
        added.addItem(item);
    EXPECT_EQ(added.hasRawData(), c.raw);
    EXPECT_EQ(added.hasParsedData(), c.parsed);
    EXPECT_EQ(added.hasResults(), c.results);

    const OrvixMultiMessage copy = built;
    EXPECT_EQ(copy.hasRawData(), c.raw);
    EXPECT_EQ(copy.hasParsedData(), c.parsed);
    EXPECT_EQ(copy.hasResults(), c.results);
}

// Kind 504 sets the raw flag, 503 the parsed flag, and 100 or 101 the result flag. The last case
// shows that 102, 103 and 105 set none, although they are close to 100 in number.
INSTANTIATE_TEST_SUITE_P(Kinds, RoutingFlagsTest,
    testing::Values(FlagCase { {}, false, false, false },
        FlagCase { { 504, 503, 100 }, true, true, true },
        FlagCase { { 500, 502, 506 }, false, false, false },
        FlagCase { { 200 }, false, false, false }, FlagCase { { 504 }, true, false, false },
        FlagCase { { 503 }, false, true, false }, FlagCase { { 101 }, false, false, true },
        FlagCase { { 502, 100, 500 }, false, false, true },
        // A later item of another kind never clears a flag.
        FlagCase { { 504, 500 }, true, false, false },
        FlagCase { { 102, 103, 105, 507, 509 }, false, false, false }));

TEST(OrvixMultiMessageTest, EmptyBatch)
{
    const OrvixMultiMessage empty;
    EXPECT_EQ(empty.senderId(), 0);
    EXPECT_TRUE(empty.items().isEmpty());
    // An empty batch answers 0, the same as a message without an item.
    EXPECT_EQ(empty.firstKind(), 0);
    EXPECT_TRUE(empty.dataKinds().isEmpty());
    EXPECT_TRUE(empty.toMessages().isEmpty());
}

TEST(OrvixMultiMessageTest, FromOneMessage)
{
    const auto item = TestItems::item(503);
    const OrvixMultiMessage batch { OrvixMessage(9, item) };
    EXPECT_EQ(batch.senderId(), 9);
    ASSERT_EQ(batch.items().size(), 1);
    EXPECT_EQ(batch.items().first().get(), item.get());
    EXPECT_TRUE(batch.hasParsedData());
}

TEST(OrvixMultiMessageTest, AMessageWithoutItemGivesAnEmptyBatch)
{
    const OrvixMultiMessage batch { OrvixMessage(9, Tvl::Data::IData_Ptr()) };
    // The sender is kept even though the null item is dropped.
    EXPECT_EQ(batch.senderId(), 9);
    EXPECT_TRUE(batch.items().isEmpty());

    OrvixMultiMessage added;
    added.addItem(nullptr);
    EXPECT_TRUE(added.items().isEmpty());
}

TEST(OrvixMultiMessageTest, DataKindsInOrderOfFirstAppearance)
{
    // Kind 503 comes twice but is listed once, at its first place. Sorting would put 100 first, so
    // the order is checked too.
    const OrvixMultiMessage batch(1, items({ 503, 504, 503, 100 }));
    EXPECT_EQ(batch.firstKind(), 503);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(batch.dataKinds(), (QVector<qint32> { 503, 504, 100 }));
}

TEST(OrvixMultiMessageTest, SplitIntoMessagesSharingTheItems)
{
    const OrvixMultiMessage batch(7, items({ 500, 504, 101 }));
    const QVector<OrvixMessage> messages = batch.toMessages();
    ASSERT_EQ(messages.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(messages[i].senderId(), 7);
        // Pointer equality shows that splitting shares the items instead of cloning them.
        EXPECT_EQ(messages[i].data().get(), batch.items()[i].get());
    }

    const OrvixMultiMessage copy = batch;
    EXPECT_EQ(copy.senderId(), 7);
    ASSERT_EQ(copy.items().size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(copy.items()[i].get(), batch.items()[i].get());
}

TEST(OrvixMultiMessageTest, TakesOwnershipOfRawItemsInOrder)
{
    std::atomic<int> destroyed { 0 };
    {
        // The null in the middle must vanish without leaving a gap, so kind 100 moves up to index
        // 1.
        const OrvixMultiMessage batch(2,
            QVector<Tvl::Data::IData *> {
                new KindItem(504, &destroyed), nullptr, new KindItem(100, &destroyed) });
        ASSERT_EQ(batch.items().size(), 2);
        EXPECT_EQ(batch.items()[0]->getKind(), 504);
        EXPECT_EQ(batch.items()[1]->getKind(), 100);
        EXPECT_TRUE(batch.hasRawData());
        EXPECT_TRUE(batch.hasResults());
        EXPECT_EQ(destroyed, 0);
    }
    // Both items die with the batch, each exactly once.
    EXPECT_EQ(destroyed, 2);
}

TEST(OrvixMultiMessageTest, EmptySharedEntriesAreLeftOut)
{
    QVector<Tvl::Data::IData_Ptr> list = items({ 503 });
    // Put in front on purpose: firstKind must answer 503 from the first real item and not trip
    // over the null.
    list.prepend(nullptr);
    const OrvixMultiMessage batch(1, list);
    ASSERT_EQ(batch.items().size(), 1);
    EXPECT_EQ(batch.firstKind(), 503);
}
