#pragma once

#include <QString>

#include <cstdint>

// Numeric unit codes shared by configurations, formats and displays. Unknown codes are no
// error: they have size 1 and read "???".
namespace Tvl::Util {

// Size of one unit in its group's base unit (metre, metre per second, radian).
double unitFactor(int32_t code);
// The code of the group's base unit (100, 200, 300), 0 for codes without a group.
int32_t unitGroup(int32_t code);
double unitConversionFactor(int32_t fromCode, int32_t toCode);
// The length unit whose size relative to the reference unit is the scale, 0 when none.
int32_t lengthUnitForFactor(double scale, int32_t referenceCode);
QString distanceUnitName(int32_t code);
QString unitSuffix(int32_t code);
QString unitText(int32_t code, bool shortText);
QString degreeSign();

// A conversion from one unit code into another; codes 50 and 206 take the size of the
// coordinate system's linear unit.
class UnitValue
{
public:
    UnitValue() = default;
    // Into the base unit of the code's group.
    UnitValue(int32_t code, double crsSize);

    static UnitValue fromCodes(int32_t code, int32_t displayCode, double crsSize);

    void reset();
    // Returns the size of the display unit.
    double set(int32_t code, int32_t displayCode, double crsSize);

    int32_t unit = 100;
    int32_t displayUnit = 100;
    double factor = 1.0;
    double crsSize = 1.0;
};

} // namespace Tvl::Util
