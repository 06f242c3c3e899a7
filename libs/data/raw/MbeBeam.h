#pragma once

#include <QtGlobal>

namespace Tvl::Data {

// One beam of a multibeam ping as the sonar delivered it.
struct MbeBeam
{
    double delay = 0.0; // transmission relative to the ping time, s
    qint32 beamNumber = 0; // counted from 1
    qint32 auxValue = 0;
    float beamAngle = 0.0f; // across-track, degrees; the sign tells port from starboard
    float tiltAngle = 0.0f; // along-track steering, degrees
    float intensity = 0.0f;
    float quality = 0.0f;
    double travelTime = 0.0; // two-way, s
    quint16 flags = 0;
    qint8 auxByte = 0;
};

} // namespace Tvl::Data
