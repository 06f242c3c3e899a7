#include "data/ObservationTypes.h"

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;

// The list picks codes next to gaps and at the ends of runs, where a table indexed with a wrong
// shift would slip.
TEST(ObservationTypesTest, ObservationTypeTexts)
{
    const struct
    {
        int32_t type;
        const char *text;
    } cases[] = { { 0, "Unknown" }, { 1, "Pitch" }, { 10, "SbeUsedSV" }, { 20, "MbeBathymetry" },
        { 22, "LogControlRecStatus" }, { 23, "Generic1" }, { 31, "TimeSecSinceStart" },
        { 37, "UsblStatus" }, { 39, "Generic2" }, { 42, "Generic5" }, { 45, "DelayedHeaveLatency" },
        { 48, "DeltaHeading" }, { 49, "Generic6" }, { 63, "Generic20" }, { 64, "UsblRefBearing" },
        { 65, "MbeBackscatter" }, { 66, "PositionDiffAge" }, { 1207, "Targets" } };
    for (const auto &c : cases) {
        EXPECT_EQ(obsTypeToString(c.type), c.text);
        bool ok = false;
        EXPECT_EQ(obsTypeFromString(c.text, &ok), c.type);
        EXPECT_TRUE(ok) << c.text;
    }
    // These are gaps: 38 lies between two known codes, 67 follows the last of the low run, and
    // 1206 is just below 1207.
    for (int32_t type : { 38, 67, 1206, -1, 100 })
        EXPECT_EQ(obsTypeToString(type), "???") << type;
    // The flag starts true, so a false afterwards shows that the lookup wrote it.
    bool ok = true;
    EXPECT_EQ(obsTypeFromString("???", &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(obsTypeFromString("pitch", &ok), 0);
    EXPECT_FALSE(ok);
    // The bare word shares code 23 with "Generic1", while the reverse direction gives "Generic1".
    EXPECT_EQ(obsTypeFromString("Generic", &ok), 23);
    EXPECT_TRUE(ok);
}

TEST(ObservationTypesTest, UnitCodeTexts)
{
    const struct
    {
        int32_t code;
        const char *text;
    } cases[] = { { 100, "Meters" }, { 101, "USSurveyFeet" }, { 102, "InternationalFeet" },
        { 104, "NauticalMiles" }, { 105, "Kilometers" }, { 200, "MetersPerSecond" },
        { 300, "Degrees" }, { 301, "Radians" }, { 400, "TSeconds" }, { 401, "TSec1970" } };
    for (const auto &c : cases) {
        EXPECT_EQ(unitCodeToString(c.code), c.text);
        EXPECT_EQ(unitCodeFromString(c.text), c.code);
    }
    EXPECT_EQ(unitCodeToString(0), "Unknown");
    EXPECT_EQ(unitCodeFromString("Unknown"), 0);
    EXPECT_EQ(unitCodeToString(103), "???");
    EXPECT_EQ(unitCodeToString(1), "???");
    // Matching is case-sensitive, and the 0 returned here equals the code of "Unknown", so the
    // result alone does not separate the two.
    EXPECT_EQ(unitCodeFromString("meters"), 0);
}
