/*
 * Checks that an APOSetup survives the trip through the QVariantMap that stores it, and what
 * reading does when keys are absent. Some absent keys make the read fail, while others fall back
 * to a value.
 */
#include "APOSetup.h"

#include <gtest/gtest.h>

TEST(APOSetupTest, DefaultsAndRoundTrip)
{
    APOSetup setup;
    EXPECT_EQ(setup.LocationID, 0);
    EXPECT_DOUBLE_EQ(setup.MaxOutputRate, 1.0);
    EXPECT_EQ(setup.DistanceUnit, 104);
    EXPECT_EQ(setup.DistancePrecision, 5);
    EXPECT_EQ(setup.TalkerID, QStringLiteral("GP"));
    EXPECT_EQ(setup.UsedMessages, std::set<qint32>({ 10281 }));

    setup.LocationID = 7;
    setup.UsedMessages = { 10286, 10280 };
    const QVariantMap map = setup.writeToMap();
    // The ids sit in a sorted set, so 10280 is numbered first although it was listed second.
    EXPECT_EQ(map.value(QStringLiteral("UseMessageCount")).toInt(), 2);
    EXPECT_EQ(map.value(QStringLiteral("UsedMessage1")).toInt(), 10280);
    EXPECT_EQ(map.value(QStringLiteral("UsedMessage2")).toInt(), 10286);
    APOSetup back;
    EXPECT_TRUE(back.readFromMap(map));
    EXPECT_EQ(back, setup);
}

TEST(APOSetupTest, MissingKeysReadBack)
{
    APOSetup setup;
    setup.LocationID = 3;
    // A map with neither LocationID nor UseMessageCount is refused, and the location stays 3.
    EXPECT_FALSE(setup.readFromMap({ { QStringLiteral("TalkerID"), QStringLiteral("II") } }));
    EXPECT_EQ(setup.LocationID, 3);

    QVariantMap map { { QStringLiteral("LocationID"), 0 }, { QStringLiteral("UseMessageCount"), 2 },
        { QStringLiteral("UsedMessage1"), 10282 } };
    EXPECT_TRUE(setup.readFromMap(map));
    EXPECT_EQ(setup.TalkerID, QString());
    // An absent rate reads as 0.0, not the default 1.0.
    EXPECT_DOUBLE_EQ(setup.MaxOutputRate, 0.0);
    EXPECT_EQ(setup.DistanceUnit, 104);
    EXPECT_EQ(setup.DistancePrecision, 5);
    // The second numbered key is missing: id 0.
    EXPECT_EQ(setup.UsedMessages, std::set<qint32>({ 0, 10282 }));
}
