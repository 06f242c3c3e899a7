#pragma once

#include "math/PolyLine3D.h"

#include <QString>

#include <vector>

namespace Tvl::Math {
class StationedLine;
}

namespace Tvl::Decode {

// The planned line kept in own files: its vertices with the chainage at each, the line's
// overall grid bearing and length, its id and name. The stationing is that of
// Math::StationedLine; the fields are what the line record stores.
struct PlannedLine
{
    QString name;
    int lineId = 0;
    double bearingRadians = 0.0; // first to last vertex, clockwise from grid north, 0..2π
    double totalLength = 0.0;
    Math::PolyLine3D vertices;
    std::vector<double> chainages; // one per vertex; missing ones count as 0

    bool isEmpty() const { return vertices.count() < 2; }
    // Takes the vertices and derives bearing, length and chainages from them; fewer than
    // two vertices make an empty line. Name and id stay.
    void setVertices(const Math::PolyLine3D &line, double startChainage);
    // Vertices, chainages, bearing and length of the stationed line, with its name and
    // number as name and id.
    void setStationedLine(const Math::StationedLine &line);
    // The stationed line from the vertices and the first chainage.
    Math::StationedLine stationedLine() const;
};

} // namespace Tvl::Decode
