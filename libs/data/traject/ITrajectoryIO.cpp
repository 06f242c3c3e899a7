#include "data/traject/ITrajectoryIO.h"

namespace Tvl::Traject {

ITrajectoryIO::~ITrajectoryIO() = default;

double ITrajectoryIO::setReferenceTime(double)
{
    return 0.0;
}

void ITrajectoryIO::setUpdateRateLimit(double) { }

void ITrajectoryIO::setImportSettings(const QVariantMap &) { }

bool ITrajectoryIO::read(Trajectory &, double, double, Util::IProgress *)
{
    return false;
}

bool ITrajectoryIO::write(Trajectory &)
{
    return false;
}

QString ITrajectoryIO::readError() const
{
    return QString();
}

} // namespace Tvl::Traject
