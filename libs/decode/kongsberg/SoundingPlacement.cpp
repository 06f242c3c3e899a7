#include "decode/kongsberg/SoundingPlacement.h"

#include "data/results/PingResult.h"
#include "geodesy/GeoTransform.h"
#include "math/RotationMatrix3.h"

#include <cmath>

namespace Tvl::Decode::KongsbergEM {

struct SoundingPlacement::Private
{
    Math::CRSDef target;
    bool keepHeights = false;
    std::unique_ptr<GDALWrapper::GeoTransform> transform;
    double convergence = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
};

SoundingPlacement::SoundingPlacement(const Math::CRSDef &target, bool keepHeights)
    : d(std::make_unique<Private>())
{
    d->target = target;
    d->keepHeights = keepHeights;
}

SoundingPlacement::~SoundingPlacement() = default;

void SoundingPlacement::prepare(double longitude, double latitude, double height)
{
    d->transform = std::make_unique<GDALWrapper::GeoTransform>(
        Math::CRSDef::wgs84(), d->target, d->keepHeights ? 0 : 1);
    Math::Point3D point(longitude, latitude, height);
    d->transform->transform(point);
    d->convergence = d->transform->gridConvergence(&point, true);
    double scaleX = 1.0;
    double scaleY = 1.0;
    d->transform->scaleFactors(scaleX, scaleY, &point);
    const double units = d->transform->linearUnits();
    d->scaleX = units != 0.0 ? scaleX / units : 1.0;
    d->scaleY = units != 0.0 ? scaleY / units : 1.0;
}

bool SoundingPlacement::isPrepared() const
{
    return d->transform != nullptr;
}

bool SoundingPlacement::toTarget(Math::Point3D &point) const
{
    return d->transform && d->transform->transform(point);
}

void SoundingPlacement::placeBeams(Data::PingResult &ping,
    const std::vector<SoundingRecord> &soundings, const Math::Point3D &reference,
    double heading) const
{
    double gridHeading = std::fmod(heading - d->convergence, 360.0);
    if (gridHeading < 0.0)
        gridHeading += 360.0;
    const Math::RotationMatrix3 rotation(0.0, 0.0, gridHeading, 0);
    ping.tdEasting = reference.x;
    ping.tdNorthing = reference.y;
    ping.tdHeight = reference.z;
    ping.beams.resize(soundings.size());
    for (size_t k = 0; k < soundings.size(); ++k) {
        const SoundingRecord &sounding = soundings[k];
        double x = sounding.alongTrack;
        double y = sounding.acrossTrack;
        double z = sounding.depth;
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
            x = y = z = 0.0;
        rotation.rotateToEnu(x, y, z);
        Data::PingBeam &beam = ping.beams[k];
        beam = Data::PingBeam();
        beam.easting = x * d->scaleX + reference.x;
        beam.northing = y * d->scaleY + reference.y;
        beam.height = z + reference.z;
        beam.beamNumber = qint32(k) + 1;
        beam.intensity = sounding.reflectivity;
        beam.value16 = sounding.quality;
        beam.verticalCorrection = 0.0f;
        beam.time = ping.time;
        beam.flags = sounding.valid ? 0x00 : 0x03;
    }
}

} // namespace Tvl::Decode::KongsbergEM
