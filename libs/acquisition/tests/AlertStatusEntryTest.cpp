/*
 * Checks which text an alert entry shows, given its state, the time of its last data, its
 * ready-made text and its number. A new entry has state -1, which counts as active and reads "No
 * Data".
 */
#include "acquisition/items/AlertStatusEntry.h"

#include <gtest/gtest.h>

#include <limits>

using Tvl::OrvixShared::AlertStatusEntry;

TEST(AlertStatusEntryTest, NewEntryHasNoData)
{
    const AlertStatusEntry entry;
    EXPECT_EQ(entry.state, -1);
    EXPECT_TRUE(entry.isActive());
    EXPECT_TRUE(entry.valueText.isEmpty());
    EXPECT_EQ(entry.lastDataTime, 0.0);
    EXPECT_EQ(entry.displayText(3), QStringLiteral("No Data"));
}

TEST(AlertStatusEntryTest, DisplayText)
{
    // State -2 wins over a present text; a last data time of 0 or state -1 gives "No Data", with
    // any detail in brackets. Otherwise valueText is used, and only when it is empty the number:
    // 1.23456 with 3 decimals gives "1.235", and 10.0 with 2 gives "10", though 120 keeps its
    // zero.
    struct Case
    {
        qint32 state;
        double lastDataTime;
        const char *valueText;
        double value;
        const char *detail;
        int decimals;
        const char *expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        { -2, 10.0, "12 kn", 1.0, "", 3, "INVALID" },
        { 0, 10.0, "12 kn", 1.0, "", 3, "12 kn" },
        { 1, 10.0, "", 2.5, "", 3, "2.5" },
        { 1, 10.0, "", 1.23456, "", 3, "1.235" },
        { 0, 10.0, "", 10.0, "", 2, "10" },
        { 0, 10.0, "", 120.0, "", 0, "120" },
        { 0, nan, "", 4.0, "", 3, "4" },
        { 0, 0.0, "12 kn", 1.0, "", 3, "No Data" },
        { -1, 10.0, "12 kn", 1.0, "", 3, "No Data" },
        { -1, 10.0, "12 kn", 1.0, "port 3", 3, "No Data[port 3]" },
    };
    for (const Case &c : cases) {
        AlertStatusEntry entry;
        entry.state = c.state;
        entry.lastDataTime = c.lastDataTime;
        entry.valueText = QString::fromLatin1(c.valueText);
        entry.value = c.value;
        entry.detail = QString::fromLatin1(c.detail);
        EXPECT_EQ(entry.displayText(c.decimals), QString::fromLatin1(c.expected)) << c.expected;
    }
}
