#pragma once

#include "decode/formats/StreamDef.h"

// An ASCII log stream of one field, the time of day: complete without any configuration link.
inline Tvl::Decode::Fmt::StreamDef asciiTimeOfDayStream()
{
    Tvl::Decode::Fmt::FormatDef format;
    format.Description = QStringLiteral("Time");
    format.fields = { Tvl::Decode::Fmt::FieldDef(508, QStringLiteral("HH:mm:ss")) };
    Tvl::Decode::Fmt::StreamDef stream;
    stream.setFormat(format);
    stream.setIds({ QString() });
    return stream;
}
