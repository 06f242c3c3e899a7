#pragma once

#include "decode/parsers/GrabDredgingRecord.h"

#include <QString>

namespace Tvl::Decode {

// "$ZEDAVIZ,Version=1," then every key=value in key order with three decimals, and CR LF.
QString writeGrabDredgingSentence(const GrabDredgingRecord &record);
// True for a version-1 sentence carrying "WireLengthFront"; the record is then filled. A
// sentence of another header leaves the record as it was.
bool readGrabDredgingSentence(GrabDredgingRecord &record, const QString &text);

} // namespace Tvl::Decode
