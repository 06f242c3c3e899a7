#pragma once

#include "data/traject/ITrajectoryTransform.h"

#include <QDate>
#include <QString>

#include <array>
#include <memory>

namespace Tvl::GDALWrapper {
class GeoTransform;
}

namespace Tvl::Traject {

// {Tx, Ty, Tz (m), S (ppm), Rx, Ry, Rz (arc-seconds)} from the realisation of that year to
// ETRS89, at the date's epoch; zeros for a year without realisation.
using HelmertParameters = std::array<double, 7>;
HelmertParameters itrfHelmertAt(int year, const QDate &date);
QString itrfTowgs84Definition(const HelmertParameters &parameters);
QString itrfDefinitionAt(int year, const QDate &date);

// WGS 84 positions taken as ITRF2014 at the trajectory's middle epoch, moved to ETRS89;
// only trajectories that reach into Europe.
class ITRFtoETRS89Transform : public ITrajectoryTransform
{
public:
    ITRFtoETRS89Transform();
    ~ITRFtoETRS89Transform();

    bool acceptTimeSpan(double startTime, double endTime, int option) override;
    bool acceptArea(const Math::Rect2D &area) override;
    bool transformPoint(Math::Point3D &point) override;

private:
    std::shared_ptr<GDALWrapper::GeoTransform> m_transform;
};

} // namespace Tvl::Traject
