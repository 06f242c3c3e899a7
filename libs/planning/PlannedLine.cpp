#include "planning/PlannedLine.h"

namespace Tvl::Planning {

Math::PolyLine3D PlannedLine::polyline() const
{
    return geometry.toPolyLine(false);
}

QString PlannedLine::geometryName() const
{
    return QString::fromStdWString(geometry.name());
}

void PlannedLine::setGeometryName(const QString &name)
{
    geometry.setName(name.toStdWString());
}

} // namespace Tvl::Planning
