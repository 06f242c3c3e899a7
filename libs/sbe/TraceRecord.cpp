#include "sbe/TraceRecord.h"

#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataSbp.h"
#include "data/results/PingResult.h"

#include <algorithm>
#include <cmath>

namespace Tvl::Sbe {

namespace {

const Data::RawDataSbp *sbp(const std::shared_ptr<Data::IRawData> &item)
{
    return dynamic_cast<const Data::RawDataSbp *>(item.get());
}

double length(const Math::Point3D &v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

} // namespace

Math::Point3D TraceRecord::referencePosition() const
{
    if (!ping)
        return {};
    return {ping->tdEasting, ping->tdNorthing, ping->tdHeight};
}

Math::Point3D TraceRecord::lastBeamPosition() const
{
    if (!ping || ping->beams.empty())
        return {};
    const Data::PingBeam &beam = ping->beams.back();
    return {beam.easting, beam.northing, Data::getBeamZ(beam)};
}

double TraceRecord::pingTime() const
{
    return ping ? ping->time : 0.0;
}

double TraceRecord::xPosition(int mode) const
{
    switch (mode) {
    case 0:
        return x0;
    case 1:
        return x1;
    case 2:
        return pingTime();
    default:
        return 0.0;
    }
}

double TraceRecord::verticalFactor() const
{
    const Math::Point3D v = referencePosition() - lastBeamPosition();
    const double l = length(v);
    return l == 0.0 ? 1.0 : std::abs(v.z) / l;
}

double TraceRecord::firstSampleOffset(double soundVelocity) const
{
    const Data::RawDataSbp *t = sbp(trace);
    if (!t || t->sampleFrequency() == 0.0)
        return 0.0;
    const double c = soundVelocity == 0.0 ? t->soundVelocity() : soundVelocity;
    return t->startSample() / (2.0 * t->sampleFrequency()) * c * verticalFactor();
}

std::pair<double, double> TraceRecord::verticalExtent(double soundVelocity) const
{
    const Data::RawDataSbp *t = sbp(trace);
    if (!t) {
        const double z = lastBeamPosition().z;
        return {z, z};
    }
    const double z = referencePosition().z;
    const double f = t->sampleFrequency();
    const double c = soundVelocity == 0.0 ? t->soundVelocity() : soundVelocity;
    const double n = double(sampleCount());
    const double s = double(t->startSample());
    const double k = verticalFactor();
    const double top = f == 0.0 ? z : z - (s / (2.0 * f)) * c * k;
    const double bottom = f == 0.0 ? z : z - ((n + s) / (2.0 * f)) * c * k;
    return {std::min(top, bottom), std::max(top, bottom)};
}

double TraceRecord::effectiveSoundVelocity() const
{
    const auto *raw = dynamic_cast<const Data::RawDataSbe *>(sounding.get());
    if (!raw || !ping || ping->beams.empty())
        return 0.0;
    const double t = raw->getTwoWayTravelTime();
    const Data::PingBeam &middle = ping->beams[ping->beams.size() / 2];
    if (t == 0.0 || (middle.flags & 0x01))
        return 0.0;
    const Math::Point3D d
        = referencePosition() - Math::Point3D(middle.easting, middle.northing, middle.height);
    return 2.0 * length(d) / t;
}

int TraceRecord::sampleCount() const
{
    const Data::RawDataSbp *t = sbp(trace);
    return t ? int(t->samples().size()) : 0;
}

const float *TraceRecord::samples() const
{
    const Data::RawDataSbp *t = sbp(trace);
    return t ? t->samples().data() : nullptr;
}

} // namespace Tvl::Sbe
