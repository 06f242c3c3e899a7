#include "data/raw/TargetReports.h"

#include <gtest/gtest.h>

using namespace Tvl::Data;

namespace {

QString shipText(int type)
{
    TargetStatic target;
    target.shipType = quint8(type);
    return target.shipTypeText();
}

QString statusText(int status)
{
    TargetPosition target;
    target.navStatus = quint8(status);
    return target.navStatusText();
}

} // namespace

TEST(TargetReportsTest, NewReportsAreNotAvailable)
{
    EXPECT_EQ(TargetStatic().shipTypeText(), "Not Available");
    EXPECT_EQ(TargetPosition().navStatusText(), "Not Available");
}

TEST(TargetReportsTest, ShipTypes)
{
    const struct
    {
        int type;
        const char *text;
    } cases[] = {
        { 20, "Wing in Ground" },
        { 24, "Wing in Ground Haz. Cat D" },
        { 30, "Fishing" },
        { 33, "Dredging or Underwater Ops" },
        { 37, "Pleasure Craft" },
        { 49, "High Speed Craft No Info" },
        { 51, "Search And Rescue Vessel" },
        { 59, "Non-Combatant" },
        { 60, "Passenge" },
        { 61, "Passenger Haz. Cat A" },
        { 69, "Passenger No Info" },
        { 79, "Cargo No Info" },
        { 84, "Tanker Haz. Cat D" },
        { 90, "Other No Info" },
        { 94, "Other Haz. Cat D" },
        { 99, "Other No Info" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(shipText(c.type), QString::fromLatin1(c.text)) << c.type;
}

TEST(TargetReportsTest, ShipTypesWithoutText)
{
    for (const int type :
        { 1, 19, 25, 29, 38, 39, 45, 48, 56, 57, 65, 68, 75, 78, 85, 88, 95, 98, 100, 200, 255 })
        EXPECT_EQ(shipText(type), "???") << type;
}

TEST(TargetReportsTest, NavigationalStatus)
{
    const struct
    {
        int status;
        const char *text;
    } cases[] = {
        { 0, "Underway Using Engine" },
        { 1, "At Anchor" },
        { 3, "Restricted Maneuverability" },
        { 8, "Underway Sailing" },
        { 9, "Reserved(09)" },
        { 10, "Reserved(10)" },
        { 13, "Reserved(13)" },
        { 14, "SART Active" },
        { 15, "Not Available" },
        { 16, "???" },
        { 255, "???" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(statusText(c.status), QString::fromLatin1(c.text)) << c.status;
}
