#pragma once

#include "decode/las/LasWriter.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <functional>

namespace Tvl::Data {
class PingResult;
struct PingBeam;
}

namespace Tvl::Decode {

// A beam as a LAS point of record format 3: corrected height, intensity limited to 16 bits,
// classification, withheld when rejected, the ping's source number, GPS time and colour.
LasWriter::Point lasPointOf(const Data::PingBeam &beam, const Data::PingResult &ping);

bool isRejectedBeam(const Data::PingBeam &beam);

// A coordinate as a record integer, rounded half away from zero; false when it does not fit.
bool lasRecordCoordinate(double value, double offset, double scale, int32_t &out);

// A stored height moved by a height edit of the project, as a record integer; unchanged
// without one, so that the import's own scaling or transformation never reaches the file.
// False when the moved height does not fit.
bool lasEditedHeight(int32_t stored, double offset, double scale, double edit, int32_t &out);

// How the copy of one point went.
enum class LasPointCopy
{
    Copied,
    // Copied as it was: the beam's edited height does not fit the file's offset and scale.
    HeightRefused,
    Failed
};

// Copies the file's points from next up to the last one of the ping through copy, which
// reads, writes and steps next: each point of a beam with it, the others with none. The reader
// numbers a ping's beams from its first point (the ping's stored position), and a ping that
// lost points on its way into the project (rejected ones, those outside an area) keeps the
// others' numbers. False, nothing copied and with the reason, when a beam lies before next,
// at or past count, or on the point of another beam. A point that refused its height fails
// the ping with that reason once all its points are copied, so that the file stays in step.
bool copyPointsOfPing(const Data::PingResult &ping, quint64 count, const quint64 &next,
    const std::function<LasPointCopy(const Data::PingBeam *)> &copy, QString &error);

} // namespace Tvl::Decode
