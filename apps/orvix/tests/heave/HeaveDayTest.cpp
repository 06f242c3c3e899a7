/*
 * Checks how a moment is assigned to a day file: the file name, the end of the day, and the
 * cleaning of vehicle names. Local days depend on the process time zone, which a scope object sets
 * for one test and restores afterwards.
 */
#include "modules/heave/HeaveDay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// Sets the process zone for one test and puts the old one back.
class ZoneScope
{
public:
    explicit ZoneScope(const char *zone)
    {
        const char *old = std::getenv("TZ");
        // Kept apart from the text, because an unset variable and an empty one have to be restored
        // differently.
        m_had = old != nullptr;
        if (m_had)
            m_old = old;
        // The old value has been copied by now; setenv may invalidate the pointer that getenv
        // returned.
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

// date -u -d '2023-11-14 21:59:59' +%s
constexpr double beforeLocalMidnight = 1699999199.0;

} // namespace

TEST(HeaveDay, LocalDaysFollowTheZone)
{
    ZoneScope zone("EET-2");
    const HeaveDay first = HeaveDay::of(beforeLocalMidnight, true, QStringLiteral("Ship"));
    EXPECT_EQ(first.fileName, QStringLiteral("20231114_Ship.tvlhve"));
    EXPECT_DOUBLE_EQ(first.end, beforeLocalMidnight + 1.0); // 22:00:00 UTC
    const HeaveDay second = HeaveDay::of(beforeLocalMidnight + 2.0, true, QStringLiteral("Ship"));
    EXPECT_EQ(second.fileName, QStringLiteral("20231115_Ship.tvlhve"));

    const HeaveDay utc = HeaveDay::of(beforeLocalMidnight + 2.0, false, QStringLiteral("Ship"));
    EXPECT_EQ(utc.fileName, QStringLiteral("20231114_Ship.tvlhve"));
    EXPECT_DOUBLE_EQ(utc.end, beforeLocalMidnight + 7201.0); // 2023-11-15 00:00:00 UTC
}

TEST(HeaveDay, TheOffsetOfEachMomentCountsAcrossADaylightSavingChange)
{
    // Clocks go back at 03:00 summer time on the last Sunday of October, here the 29th. The first
    // case is therefore two hours ahead of UTC and the other two are one hour ahead.
    ZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    struct Case
    {
        double time; // date -u -d ... +%s
        const char *name;
    };
    const Case cases[] = {
        { 1698528600.0, "20231028_V.tvlhve" }, // 2023-10-28 21:30 UTC, 23:30 summer time
        { 1698618600.0, "20231029_V.tvlhve" }, // 2023-10-29 22:30 UTC, 23:30 winter time
        { 1698620401.0, "20231030_V.tvlhve" }, // 2023-10-29 23:00:01 UTC, 00:00:01 local
    };
    for (const Case &c : cases)
        EXPECT_EQ(HeaveDay::of(c.time, true, QStringLiteral("V")).fileName, QLatin1String(c.name));
    // The day of 29 October has 25 hours: it ends at 23:00 UTC.
    EXPECT_DOUBLE_EQ(HeaveDay::of(1698618600.0, true, QStringLiteral("V")).end, 1698620400.0);
}

TEST(HeaveDay, VehicleNamesCannotLeaveTheFolder)
{
    // Slashes, backslashes and colons each become an underscore; dots and spaces stay.
    EXPECT_EQ(HeaveDay::safeName(QStringLiteral("../up/..\\x:y")), QStringLiteral(".._up_.._x_y"));
    EXPECT_EQ(HeaveDay::safeName(QStringLiteral("MV Ocean One")), QStringLiteral("MV Ocean One"));
}
