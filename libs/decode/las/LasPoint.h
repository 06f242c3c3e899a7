#pragma once

#include <QtGlobal>

namespace Tvl::Decode {

// One LAS point as the readers use it, whatever its record format.
struct LasPoint
{
    qint32 x = 0;
    qint32 y = 0;
    qint32 z = 0;
    quint16 intensity = 0;
    quint8 classification = 0;
    bool withheld = false;
    double gpsTime = 0.0;
    quint16 red = 0;
    quint16 green = 0;
    quint16 blue = 0;
};

} // namespace Tvl::Decode
