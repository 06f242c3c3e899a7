/*
 * Checks the defaults of a channel set-up, its round trip through a QVariantMap and its lookups by
 * channel and function number. Reading settings replaces the previous state, so one object can be
 * filled repeatedly.
 */
#include "decode/parsers/USDigitalSEISetup.h"

#include <gtest/gtest.h>

using namespace Tvl::Decode;

TEST(USDigitalSEISetupTest, DefaultsAndTheirSettings)
{
    USDigitalSEISetup setup;
    ASSERT_EQ(setup.channels.size(), 15U);
    EXPECT_EQ(setup.functionOf(0), 6);
    EXPECT_EQ(setup.functionOf(1), 1);
    EXPECT_EQ(setup.functionOf(2), 0);
    const QVariantMap settings = setup.toSettings();
    EXPECT_EQ(settings.value("ChannelCount").toInt(), 15);
    EXPECT_EQ(settings.value("ChannelID1").toInt(), 1);
    EXPECT_EQ(settings.value("ChannelFunction1").toInt(), 1);
    EXPECT_EQ(settings.value("ExtraCommand").toString(), "F0 0A 0E E0");
    EXPECT_DOUBLE_EQ(settings.value("RequestRate").toDouble(), 1.0);
}

TEST(USDigitalSEISetupTest, FromSettings)
{
    USDigitalSEISetup setup;
    // RequestRate alone is enough for success. Without a ChannelCount the list ends up empty; it
    // does not keep the 15 default channels.
    EXPECT_TRUE(setup.fromSettings({ { "RequestRate", 2 } }));
    EXPECT_DOUBLE_EQ(setup.requestRate, 2.0);
    EXPECT_EQ(setup.waitAfterSending, 10);
    EXPECT_TRUE(setup.channels.empty());

    // Without RequestRate the settings are refused and the defaults return: the given 50 is
    // ignored, and the list emptied above has 15 channels again.
    EXPECT_FALSE(setup.fromSettings({ { "WaitAfterSending", 50 } }));
    EXPECT_EQ(setup.waitAfterSending, 10);
    EXPECT_EQ(setup.channels.size(), 15U);

    USDigitalSEISetup copy;
    EXPECT_TRUE(copy.fromSettings(USDigitalSEISetup().toSettings()));
    EXPECT_EQ(copy.toSettings(), USDigitalSEISetup().toSettings());

    // A corrupt count gives no channels rather than a huge list.
    EXPECT_TRUE(setup.fromSettings({ { "RequestRate", 1 }, { "ChannelCount", -3 } }));
    EXPECT_TRUE(setup.channels.empty());
}

TEST(USDigitalSEISetupTest, FunctionsAndCommand)
{
    USDigitalSEISetup setup;
    EXPECT_EQ(setup.functionOf(99), 0);
    // 99 is past the 15 channels: reading answers 0 and writing has no effect.
    setup.setFunction(99, 3);
    EXPECT_EQ(setup.functionOf(99), 0);
    EXPECT_FALSE(setup.isUsed(99));
    EXPECT_EQ(setup.usedChannels().size(), 2);
    // Lower case, doubled spaces and a trailing space make no difference to the four bytes.
    setup.extraCommand = "f0  0a 0e e0 ";
    EXPECT_EQ(setup.extraCommandBytes(), QByteArray("\xF0\x0A\x0E\xE0", 4));
    EXPECT_EQ(USDigitalSEISetup::pairNumber(8), 3);
    EXPECT_EQ(USDigitalSEISetup::itemIdOfFunction(11), 23);
    EXPECT_EQ(USDigitalSEISetup::itemIdOfFunction(4), 1);
    EXPECT_EQ(USDigitalSEISetup::channelFunctionName(7), "ROLL2");
    EXPECT_EQ(USDigitalSEISetup::channelFunctionName(0), "<Not Used>");
    // A number without a function gets a placeholder name, not an empty one.
    EXPECT_EQ(USDigitalSEISetup::channelFunctionName(12), "???");
    setup.clearFunctions();
    EXPECT_TRUE(setup.usedChannels().isEmpty());
}
