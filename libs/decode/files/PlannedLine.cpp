#include "decode/files/PlannedLine.h"

#include "math/StationedLine.h"

#include <string>

namespace Tvl::Decode {

namespace {

// Fills the derived fields from a stationed line of the given vertices.
void takeStationing(
    PlannedLine &planned, const Math::PolyLine3D &vertices, const Math::StationedLine &stationed)
{
    planned.vertices.clear();
    planned.chainages.clear();
    planned.bearingRadians = 0.0;
    planned.totalLength = 0.0;
    if (vertices.count() < 2)
        return;
    planned.vertices = vertices;
    planned.chainages.reserve(vertices.count());
    for (uint32_t i = 0; i < vertices.count(); ++i)
        planned.chainages.push_back(stationed.chainageAtVertex(int32_t(i)));
    planned.bearingRadians = stationed.overallBearingRadians();
    planned.totalLength = stationed.totalLength();
}

} // namespace

void PlannedLine::setVertices(const Math::PolyLine3D &line, double startChainage)
{
    Math::StationedLine stationed;
    stationed.setLine(line, startChainage);
    takeStationing(*this, line, stationed);
}

void PlannedLine::setStationedLine(const Math::StationedLine &line)
{
    takeStationing(*this, line.toPolyLine(false), line);
    name = QString::fromStdWString(line.name());
    lineId = line.number();
}

Math::StationedLine PlannedLine::stationedLine() const
{
    Math::StationedLine stationed;
    stationed.setLine(vertices, chainages.empty() ? 0.0 : chainages.front());
    stationed.setName(name.toStdWString());
    stationed.setNumber(lineId);
    return stationed;
}

} // namespace Tvl::Decode
