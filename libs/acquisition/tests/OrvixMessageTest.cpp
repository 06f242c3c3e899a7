#include "TestItems.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/EsProcSettingsChangeRequest.h"
#include "acquisition/items/Message_RawData.h"
#include "data/results/PingResult.h"

#include <gtest/gtest.h>

using namespace Tvl::OrvixShared;
using TestItems::KindItem;

TEST(OrvixMessageTest, DefaultMessageCarriesNothing)
{
    const OrvixMessage message;
    EXPECT_EQ(message.senderId(), 0);
    EXPECT_EQ(message.data(), nullptr);
    EXPECT_EQ(message.dataKind(), 0);
    EXPECT_EQ(message.asRawData(), nullptr);
    EXPECT_EQ(message.asPingResult(), nullptr);
}

TEST(OrvixMessageTest, TakesOwnershipOfARawItem)
{
    std::atomic<int> destroyed { 0 };
    {
        const OrvixMessage message(3, new KindItem(502, &destroyed));
        EXPECT_EQ(message.senderId(), 3);
        EXPECT_EQ(message.dataKind(), 502);
        const OrvixMessage copy = message;
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(OrvixMessageTest, CopiesShareTheItem)
{
    const auto item = std::make_shared<Message_RawData>();
    const OrvixMessage message(4, item);
    OrvixMessage assigned;
    assigned = message;
    const OrvixMessage copied(message);
    EXPECT_EQ(assigned.data().get(), item.get());
    EXPECT_EQ(copied.data().get(), item.get());
    EXPECT_EQ(assigned.senderId(), 4);
    EXPECT_EQ(item.use_count(), 4);
}

TEST(OrvixMessageTest, TypedAccessorsTestTheClassNotTheKind)
{
    const OrvixMessage rawData(1, std::make_shared<Message_RawData>());
    const OrvixMessage request(1, std::make_shared<EsProcSettingsChangeRequest>());
    const OrvixMessage ping(1, std::make_shared<Tvl::Data::PingResult>());
    // Claims the kinds of those classes without being one of them.
    const OrvixMessage impostorRaw(1, std::make_shared<KindItem>(504));
    const OrvixMessage impostorPing(1, std::make_shared<KindItem>(100));

    EXPECT_EQ(rawData.asRawData(), rawData.data().get());
    EXPECT_EQ(rawData.dataKind(), 504);
    EXPECT_EQ(rawData.asEsProcSettingsChangeRequest(), nullptr);
    EXPECT_EQ(rawData.asPingResult(), nullptr);

    EXPECT_EQ(request.asEsProcSettingsChangeRequest(), request.data().get());
    EXPECT_EQ(request.dataKind(), 507);
    EXPECT_EQ(request.asRawData(), nullptr);

    EXPECT_EQ(ping.asPingResult(), ping.data().get());
    EXPECT_EQ(ping.dataKind(), 100);
    EXPECT_EQ(ping.asRawData(), nullptr);

    EXPECT_EQ(impostorRaw.asRawData(), nullptr);
    EXPECT_EQ(impostorPing.asPingResult(), nullptr);
}
