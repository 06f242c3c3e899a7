#pragma once

#include "decode/parsers/R2SonicSection.h"

#include <QtGlobal>

namespace Tvl::Decode {

// The ping header section "H0" of an R2Sonic packet. The first six fields are what a
// snippet packet takes of it; the rest serve the bathymetry and TruePix packets.
struct R2SonicPingHeader
{
    // Seconds since 1970 UTC.
    double time = 0.0;
    qint32 pingNumber = 0;
    float soundVelocity = 0.0f;
    float sampleRate = 0.0f;
    float frequency = 0.0f;
    quint16 pointCount = 0;
    // Seconds; radians for the widths and steering.
    float pulseWidth = 0.0f;
    float txBeamWidthVertical = 0.0f;
    float txBeamWidthHorizontal = 0.0f;
    float txSteeringVertical = 0.0f;
};

// Body bytes a ping header needs.
constexpr quint32 r2SonicPingHeaderBodySize = 112;

// Reads a header body of at least r2SonicPingHeaderBodySize bytes; the caller checks the size.
R2SonicPingHeader r2SonicPingHeaderFromBody(const char *body);

// False, leaving the record alone, for a section that is not "H0" or whose body is shorter
// than a ping header.
bool readR2SonicPingHeader(const R2SonicSection &section, R2SonicPingHeader &record);

} // namespace Tvl::Decode
