/*
 * Reads a field's text by one of three routes, tried in order: translation table, plain number,
 * coordinate. A named table therefore takes precedence over whatever the format string says.
 */
#include "decode/formats/FieldNumber.h"

#include "decode/formats/FieldDef.h"
#include "util/CoordinateText.h"

namespace Tvl::Decode::Fmt {

double readFieldNumber(const QString &text, const FieldDef &field, bool &converted)
{
    if (!field.translateTable.name().isEmpty()) {
        const double value = field.translateTable.decode(text).toDouble(&converted);
        return converted ? value : 0.0;
    }
    const QString &format = field.FormatString;
    if (format.contains(QLatin1Char('%'))) {
        const double value = text.trimmed().toDouble(&converted);
        return converted ? value : 0.0;
    }
    converted = true;
    // Decimal degrees is the fallback for a format string that matches neither pattern below, an
    // empty one included.
    int mode = Util::DecimalDegrees;
    if (format == QLatin1String("ddmm.mmmmmmmm") || format == QLatin1String("dddmm.mmmmmmmm"))
        mode = Util::DegreesDecimalMinutes;
    else if (format == QLatin1String("dd mm ss.ssssssss H"))
        mode = Util::DegreesMinutesSeconds;
    return Util::parseNumber(text, mode, QLatin1Char('.'));
}

} // namespace Tvl::Decode::Fmt
