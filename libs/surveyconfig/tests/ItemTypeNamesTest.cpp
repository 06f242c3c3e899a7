#include "surveyconfig/ItemTypeNames.h"

#include <gtest/gtest.h>

using Tvl::SurveyConfig::observationTypeName;

namespace {

TEST(ItemTypeNamesTest, NamesOfEveryGroupAndTheGapsBetween)
{
    const std::pair<int32_t, const char *> table[] = {
        { 0, "Unknown" },
        { 1, "Pitch" },
        { 26, "Slant Range" },
        { 66, "Position Diff. Age" },
        { 100, "<SystemName>" },
        { 221, "Alert Info" },
        { 404, "Ping Flags" },
        { 501, "Slant Range" },
        { 510, "1-Way Travel Time" },
        { 575, "Laser Beam Delay" },
        { 617, "FP TVU" },
        { 718, "Vehicle COG TVU" },
        { 757, "Type" },
        { 805, "Fix - Actual Interval" },
        { 903, "Grid Multibeam Overlap [%]" },
        { 1009, "95% Confidence Level" },
        { 1123, "Next Waypoint Y" },
        { 1211, "Closest Point Norting" },
        { 1500, "Type" },
        { 1606, "Anchor Height" },
        // Numbers without a name.
        { 38, "???" },
        { 67, "???" },
        { 222, "???" },
        { 618, "???" },
        { 1208, "???" },
        { 1216 + 1, "???" },
        { 1607, "???" },
        { -1, "???" },
    };
    // The type number is printed on failure because several rows share a text, such as 26 and 501,
    // so the text alone would not tell which row broke.
    for (const auto &[type, name] : table)
        EXPECT_EQ(observationTypeName(type), QString::fromUtf8(name)) << type;
}

} // namespace
