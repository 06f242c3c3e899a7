#include "util/MmsiCountry.h"

#include <gtest/gtest.h>

using namespace Tvl::Util;

TEST(MmsiCountryTest, MidByStationKind)
{
    // 244 is the Netherlands in the ITU's table of Maritime Identification Digits.
    const quint32 netherlands[] = {
        244123456, // ship station
        111244123, // search-and-rescue aircraft
        970244123, // search-and-rescue transmitter
        992441234, // aid to navigation
        982441234, // craft of a parent ship
        824412345, // diver's radio
        2441234, // coast station 002441234
        24412345, // group of ships 024412345
    };
    for (const quint32 mmsi : netherlands) {
        const MidEntry entry = midEntryOfMmsi(mmsi);
        EXPECT_EQ(entry.mid, 244) << mmsi;
        EXPECT_EQ(entry.code, "NL") << mmsi;
        EXPECT_EQ(countryOfMmsi(mmsi), "Netherlands") << mmsi;
    }
}

TEST(MmsiCountryTest, NoCountry)
{
    for (const quint32 mmsi : { 972123456u, 974123456u, 0u, 123456789u, 799123456u, 995001234u }) {
        const MidEntry entry = midEntryOfMmsi(mmsi);
        EXPECT_EQ(entry.mid, 0) << mmsi;
        EXPECT_EQ(entry.code, "??") << mmsi;
        EXPECT_EQ(entry.country, "??") << mmsi;
    }
}

TEST(MmsiCountryTest, TableIsAscendingWithEachMidOnce)
{
    const std::vector<MidEntry> &table = midTable();
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table.front().mid, 201);
    EXPECT_EQ(table.front().code, "AL");
    EXPECT_EQ(table.front().country, "Albania");
    EXPECT_EQ(table.back().mid, 775);
    for (std::size_t i = 1; i < table.size(); ++i)
        EXPECT_LT(table[i - 1].mid, table[i].mid) << table[i].mid;
    for (const MidEntry &entry : table) {
        EXPECT_EQ(entry.code.size(), 2) << entry.mid;
        EXPECT_FALSE(entry.country.isEmpty()) << entry.mid;
    }
    // A few rows checked against the ITU's table.
    EXPECT_EQ(midEntryOfMmsi(211000001).country, "Germany");
    EXPECT_EQ(midEntryOfMmsi(366000001).code, "US");
    EXPECT_EQ(midEntryOfMmsi(503000001).country, "Australia");
    EXPECT_EQ(midEntryOfMmsi(775000001).country, "Venezuela");
}

TEST(MmsiCountryTest, NamesAreTheShortFormsTheTargetReportShows)
{
    EXPECT_EQ(midTable().size(), 291u);
    const struct
    {
        quint32 mmsi;
        const char *country;
    } cases[] = {
        { 273000001, "Russian" },
        { 523000001, "Cocos" },
        { 676000001, "Dem Rep.of the Congo" },
        { 232000001, "Great Britain" },
        { 366000001, "United States of America" },
        { 531000001, "Lao People's Dem. Rep." },
        { 550000001, "??" }, // not in the table
    };
    for (const auto &c : cases)
        EXPECT_EQ(countryOfMmsi(c.mmsi), QString::fromUtf8(c.country)) << c.mmsi;
}
