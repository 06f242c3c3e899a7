#pragma once

#include <QString>

namespace Tvl::Data {

// Readable names of the numbers every recorded raw device packet carries; a number outside
// the tables gives itself in square brackets.
QString decoderKindName(int kind);
QString rawRecordTypeName(int type);

} // namespace Tvl::Data
