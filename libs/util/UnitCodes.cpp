#include "util/UnitCodes.h"

#include <cmath>

namespace Tvl::Util {

namespace {

bool isCrsCode(int32_t code)
{
    return code == 50 || code == 206;
}

} // namespace

double unitFactor(int32_t code)
{
    switch (code) {
    case 101:
    case 201:
        return 0.3048006096;
    case 102:
    case 202:
        return 0.3048;
    case 103:
        return 0.3048 / 12.0;
    case 104:
        return 1852.0;
    case 105:
        return 1000.0;
    case 204:
        return 1.0 / 3.6;
    case 205:
        return 1852.0 / 3600.0;
    case 300:
        return M_PI / 180.0;
    default:
        return 1.0;
    }
}

int32_t unitGroup(int32_t code)
{
    switch (code) {
    case 100:
    case 101:
    case 102:
    case 104:
    case 105:
        return 100;
    case 200:
    case 201:
    case 202:
    case 204:
    case 205:
        return 200;
    case 300:
    case 301:
        return 300;
    default:
        return 0;
    }
}

double unitConversionFactor(int32_t fromCode, int32_t toCode)
{
    return unitFactor(fromCode) / unitFactor(toCode);
}

int32_t lengthUnitForFactor(double scale, int32_t referenceCode)
{
    if (unitGroup(referenceCode) != 100)
        return 0;
    const double reference = unitFactor(referenceCode);
    for (const int32_t code : { 100, 105, 101, 102, 103, 104 }) {
        if (std::abs(scale - unitFactor(code) / reference) < 1e-10)
            return code;
    }
    return 0;
}

QString distanceUnitName(int32_t code)
{
    switch (code) {
    case 0:
        return QString();
    case 50:
        return QStringLiteral("<From CRS>");
    case 100:
        return QStringLiteral("Meters");
    case 101:
        return QStringLiteral("US Feet");
    case 102:
        return QStringLiteral("Int. Feet");
    case 103:
        return QStringLiteral("Inches");
    case 104:
        return QStringLiteral("Nautical Miles");
    case 105:
        return QStringLiteral("Kilometers");
    case 200:
        return QStringLiteral("Meters/Second");
    case 201:
        return QStringLiteral("US ft/Second");
    case 202:
        return QStringLiteral("Int ft/Second");
    case 204:
        return QStringLiteral("Km/Hour");
    case 205:
        return QStringLiteral("Knots");
    case 206:
        return QStringLiteral("<From CRS/Second>");
    case 300:
        return QStringLiteral("Degrees");
    case 301:
        return QStringLiteral("Radians");
    default:
        return QStringLiteral("???");
    }
}

QString unitSuffix(int32_t code)
{
    switch (code) {
    case 0:
        return QString();
    case 50:
    case 206:
        return QStringLiteral("?");
    case 100:
        return QStringLiteral(" m");
    case 101:
        return QStringLiteral(" ft");
    case 102:
        return QStringLiteral(" ift");
    case 103:
        return QStringLiteral(" inch");
    case 104:
        return QStringLiteral(" nm");
    case 105:
        return QStringLiteral(" km");
    case 200:
        return QStringLiteral(" m/s");
    case 201:
        return QStringLiteral(" ft/s");
    case 202:
        return QStringLiteral(" ift/s");
    case 204:
        return QStringLiteral(" km/h");
    case 205:
        return QStringLiteral(" kn");
    case 300:
        return degreeSign();
    case 301:
        return QStringLiteral(" rd");
    default:
        return QStringLiteral("???");
    }
}

QString unitText(int32_t code, bool shortText)
{
    return shortText ? unitSuffix(code) : distanceUnitName(code);
}

QString degreeSign()
{
    return QString(QChar(0x00B0));
}

UnitValue::UnitValue(int32_t code, double crsSize)
{
    set(code, unitGroup(code), crsSize);
}

UnitValue UnitValue::fromCodes(int32_t code, int32_t displayCode, double crsSize)
{
    UnitValue value;
    value.set(code, displayCode, crsSize);
    return value;
}

void UnitValue::reset()
{
    *this = UnitValue();
}

double UnitValue::set(int32_t code, int32_t displayCode, double size)
{
    unit = code;
    displayUnit = displayCode;
    crsSize = size;
    const double from = isCrsCode(code) ? size : unitFactor(code);
    const double to = isCrsCode(displayCode) ? size : unitFactor(displayCode);
    factor = from / to;
    return to;
}

} // namespace Tvl::Util
