#pragma once

#include "decode/formats/FormatDef.h"

#include <QString>

namespace Tvl::Decode::Fmt {

// A definition made from one sample record: terminator, the most frequent separator, a
// leading non-numeric part as header, and one generic or comment field per further part.
FormatDef guessFormatFromLine(const QString &line);

} // namespace Tvl::Decode::Fmt
