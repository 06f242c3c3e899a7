#include "mbecalc/engine/PingResultFromRecord.h"

#include "data/results/PingResult.h"
#include "math/Rect2D.h"
#include "mbecalc/ping/PingRecord.h"

#include <algorithm>
#include <cmath>

namespace Tvl::MbeCalc {

namespace {

constexpr quint16 flagIntensities = 0x0020;
constexpr quint16 flagQuality = 0x0040;
constexpr quint16 flagUncertainty = 0x0100;
constexpr quint16 flagLaser = 0x0800;
constexpr quint16 flagsAlways = 0x000E;
constexpr quint8 beamRejected = 0x03;
// Laser pings carry the speed of light instead of a sound velocity.
constexpr double laserVelocityThreshold = 1e8;

// quality + 0.5 truncated, kept within the 16-bit field.
qint16 qualityValue(float quality)
{
    const double rounded = double(quality) + 0.5;
    if (!std::isfinite(rounded))
        return 0;
    return static_cast<qint16>(std::clamp(std::trunc(rounded), -32768.0, 32767.0));
}

} // namespace

bool pingResultFromPingRecord(Data::PingResult &result, const PingRecord &ping, qint32 fileIndex,
    qint32 systemId, qint32 pingNumber, Math::Rect2D *bounds)
{
    if (bounds)
        bounds->reset();
    result.clear();
    const BeamEntry *middle = ping.middleBeam();
    if (!middle || ping.valid == 0)
        return false;

    result.time = middle->pingTime();
    result.tdEasting = middle->txPosition.x;
    result.tdNorthing = middle->txPosition.y;
    result.tdHeight = middle->txPosition.z;
    result.pitch = middle->txPitch;
    result.roll = middle->rxRoll;
    result.heading = middle->txHeading;
    result.heave = middle->txHeave;
    result.fileId = fileIndex;
    result.systemId = systemId;
    result.observationId = ping.observationId;
    result.pingNumber = pingNumber;

    quint16 flags = flagIntensities | flagsAlways;
    result.beams.resize(ping.beams.size());
    for (size_t i = 0; i < ping.beams.size(); ++i) {
        const BeamEntry &in = ping.beams[i];
        Data::PingBeam &out = result.beams[i];
        const Math::Point3D footprint = in.footprintPosition();
        out.beamNumber = static_cast<qint32>(i + 1);
        out.easting = footprint.x;
        out.northing = footprint.y;
        out.height = footprint.z;
        out.intensity = in.intensity;
        out.value16 = qualityValue(in.quality);
        out.classification = in.detectionClass;
        out.time = in.pingTime();
        out.thu = in.thu;
        out.tvu = in.tvu;
        out.flags = in.isValidSounding() ? 0 : beamRejected;
        if (in.quality != 0.0f)
            flags |= flagQuality;
        if (in.tvu != 0.0f)
            flags |= flagUncertainty;
        if (bounds)
            bounds->extendTo(footprint.x, footprint.y);
    }
    if (ping.soundVelocity > laserVelocityThreshold)
        flags |= flagLaser;
    result.flags = flags;
    result.updateBeamsFromHeader();
    // Forced: the uncertainty bit shares its value with the angles-computed bit, which
    // would otherwise stop the angles of a ping with uncertainties from being computed.
    result.computeBeamAngles(true);
    return true;
}

} // namespace Tvl::MbeCalc
