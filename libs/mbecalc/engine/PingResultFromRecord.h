#pragma once

#include <QtGlobal>

namespace Tvl::Data {
class PingResult;
}

namespace Tvl::Math {
struct Rect2D;
}

namespace Tvl::MbeCalc {

struct PingRecord;

// Fills a ping result from a computed ping record: the middle beam's transmit
// position and attitude as the reference, one result beam per beam in order
// (rejected when any processing mark is set) and the beam angles. A ping
// without beams or marked invalid gives a cleared result. With bounds, also
// the rectangle of the footprints (null for a cleared result). True when the
// result holds beams.
bool pingResultFromPingRecord(Data::PingResult &result, const PingRecord &ping, qint32 fileIndex,
    qint32 systemId, qint32 pingNumber, Math::Rect2D *bounds = nullptr);

} // namespace Tvl::MbeCalc
