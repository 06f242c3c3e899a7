#pragma once

#include <QtGlobal>

namespace Tvl::Data {

// One laser return. With polar points a, b, c are tilt angle, beam angle (degrees) and
// range (m); otherwise they are the offsets X, Y, Z in metres.
struct LaserPoint
{
    double delay = 0.0; // seconds after the item's time
    qint32 beamNumber = 0;
    float intensity = 0.0f;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    quint16 flags = 0;
    float quality = 0.0f;
};

} // namespace Tvl::Data
