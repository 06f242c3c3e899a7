#include "util/UnitCodes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl::Util;

TEST(UnitCodesTest, FactorsAndGroups)
{
    EXPECT_DOUBLE_EQ(unitConversionFactor(101, 102), 0.3048006096 / 0.3048);
    EXPECT_DOUBLE_EQ(unitConversionFactor(300, 301), M_PI / 180.0);
    EXPECT_DOUBLE_EQ(unitFactor(205), 1852.0 / 3600.0);
    EXPECT_DOUBLE_EQ(unitFactor(999), 1.0);
    EXPECT_EQ(unitGroup(103), 0);
    EXPECT_EQ(unitGroup(203), 0);
    EXPECT_EQ(unitGroup(301), 300);
    EXPECT_EQ(unitGroup(50), 0);
    EXPECT_EQ(unitGroup(104), 100);
}

TEST(UnitCodesTest, LengthUnitForFactor)
{
    EXPECT_EQ(lengthUnitForFactor(0.0254, 100), 103);
    EXPECT_EQ(lengthUnitForFactor(0.3048, 100), 102);
    EXPECT_EQ(lengthUnitForFactor(1000.0, 100), 105);
    EXPECT_EQ(lengthUnitForFactor(1.0, 103), 0);
    EXPECT_EQ(lengthUnitForFactor(0.5, 100), 0);
}

TEST(UnitCodesTest, Texts)
{
    EXPECT_EQ(unitText(205, true), QStringLiteral(" kn"));
    EXPECT_EQ(unitText(205, false), QStringLiteral("Knots"));
    EXPECT_EQ(unitSuffix(300), QString(QChar(0x00B0)));
    EXPECT_EQ(unitSuffix(206), QStringLiteral("?"));
    EXPECT_EQ(unitSuffix(203), QStringLiteral("???"));
    EXPECT_TRUE(distanceUnitName(0).isEmpty());
    EXPECT_EQ(distanceUnitName(999), QStringLiteral("???"));
}

TEST(UnitCodesTest, UnitValue)
{
    UnitValue value;
    value.set(50, 100, 0.3048);
    EXPECT_DOUBLE_EQ(value.factor, 0.3048);
    EXPECT_DOUBLE_EQ(UnitValue::fromCodes(100, 206, 2.0).factor, 0.5);
    EXPECT_DOUBLE_EQ(UnitValue::fromCodes(101, 100, 1.0).factor, 0.3048006096);
    value.reset();
    EXPECT_DOUBLE_EQ(value.factor, 1.0);
    EXPECT_EQ(value.unit, 100);
    const UnitValue inches(103, 1.0);
    EXPECT_EQ(inches.displayUnit, 0);
    EXPECT_DOUBLE_EQ(inches.factor, 0.3048 / 12.0);
}
