#pragma once

#include "math/Point3D.h"

#include <QMetaType>
#include <QtGlobal>

#include <vector>

namespace Tvl::Data {

class PingResult;

// One processed beam of a ping: footprint, flags, angle and uncertainties.
// Flags: 0x01 rejected, 0x02 rejected by the source, 0x10 own vertical correction
// applies, 0x20 edited, 0x40 transient mark.
struct PingBeam
{
    PingResult *ping = nullptr; // owning ping, not owned; null for a free-standing beam
    qint32 fileId = 0;
    qint32 recordLength = 0;
    qint64 recordPosition = 0;
    double time = 0.0;
    qint32 systemId = 0;
    qint32 beamNumber = 0;
    // Of a multi-head system, where beam numbers repeat per head; 0 when the source gives none.
    quint8 headNumber = 0;
    float workValue = 0.0f; // scratch, never streamed
    float beamAngle = 0.0f; // from the vertical, degrees, positive to port
    float thu = 0.0f;
    float tvu = 0.0f;
    float intensity = 0.0f;
    qint32 value32 = 0;
    float verticalCorrection = 0.0f;
    quint8 classification = 0;
    quint8 flags = 0;
    qint16 value16 = 0;
    qint32 auxA = 0;
    qint32 auxB = 0;
    double easting = 0.0;
    double northing = 0.0;
    double height = 0.0; // positive up
    // Held while the beam is loaded for inspection, never streamed: where it lies (the
    // loader's bits) and its grid cell.
    qint32 areaFlags = 0;
    qint32 cellColumn = 0;
    qint32 cellRow = 0;
};

// Footprints held by value, and pointed to where they live elsewhere.
using FootprintCollection_t = std::vector<PingBeam>;
using FootprintPCollection_t = std::vector<const PingBeam *>;

// Height with the vertical corrections that apply to it.
double getBeamZ(const PingBeam &beam);
// (easting, northing, getBeamZ).
Math::Point3D beamPosition(const PingBeam &beam);
// The owning ping's vertical correction, 0 without a ping.
double pingVerticalCorrection(const PingBeam &beam);
// The owning ping's number, 0 without a ping.
qint32 pingNumberOf(const PingBeam &beam);

} // namespace Tvl::Data

Q_DECLARE_METATYPE(Tvl::Data::FootprintCollection_t)
Q_DECLARE_METATYPE(Tvl::Data::FootprintPCollection_t)
