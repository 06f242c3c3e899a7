#pragma once

#include "decode/files/TvlResultRecords.h"

namespace Tvl::Data {
class FixResult;
}

namespace Tvl::Decode {

// A fix result and the record that keeps it, field by field.
void fixResultOf(const TvlFixRecord &record, Data::FixResult &fix);

} // namespace Tvl::Decode
