#pragma once

#include "decode/formats/FormatDef.h"

// The GGA sentence the tests of the format writer and of the output streams write: the time
// of the record, latitude and longitude with hemispheres, fixed quality texts and the height.
namespace GgaTestFormat {

inline Tvl::Decode::Fmt::FieldDef field(qint32 itemId, const char *format)
{
    return Tvl::Decode::Fmt::FieldDef(itemId, QString::fromLatin1(format));
}

inline Tvl::Decode::Fmt::FormatDef ggaFormat()
{
    Tvl::Decode::Fmt::FormatDef format;
    format.Description = QStringLiteral("NMEA Position ($GPGGA)");
    format.headerLines = QStringList({ QStringLiteral("$GPGGA") });
    format.Separator = QStringLiteral(",");
    format.CheckSumType = 1;
    format.fields = { field(508, "HHmmss.zzz"), field(713, "ddmm.mmmmmmmm"), field(713, "H"),
        field(714, "dddmm.mmmmmmmm"), field(714, "H"), field(101, "4"), field(101, "20"),
        field(101, "1.00"), field(715, "%.3f"), field(101, "M"), field(101, "0.00"),
        field(101, "M"), field(101, "0"), field(101, "0") };
    return format;
}

} // namespace GgaTestFormat
