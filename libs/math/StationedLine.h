#pragma once

#include "math/Point3D.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tvl::Math {

class IGeoTransform;
class PolyLine3D;

// A centre line with chainage: straight segments, each knowing where it
// starts along the line. Projections give the distance along and the side
// offset (positive to the right of travel); the segment used last is tried
// first, so a line that several threads query needs its owner's lock.
class StationedLine
{
public:
    struct Segment
    {
        int32_t index = 0;
        Point3D start;
        Point3D end;
        // Start chainage of the line plus the lengths of the earlier segments.
        double chainage = 0.0;
        // Grid distance from the start of the line, without its chainage.
        double distance = 0.0;
        double gridLength = 0.0;
        // Used for chainage; the grid length until geodetic lengths are set.
        double length = 0.0;
        double scaleStart = 1.0;
        double scaleEnd = 1.0;
        // Radians, grid bearing in [0, 2 pi); 0 for a segment of no length.
        double bearing = 0.0;

        bool operator==(const Segment &other) const;
    };

    StationedLine() = default;
    StationedLine(const Point3D &start, const Point3D &end);
    StationedLine(const Point3D &start, double distance, double bearing);
    explicit StationedLine(const PolyLine3D &line);

    void setPoints(const Point3D &start, const Point3D &end);
    void setFromBearing(const Point3D &start, double distance, double bearing);
    // Name and number are kept.
    void setLine(const PolyLine3D &line, double startChainage);
    // Chainage lengths on the ellipsoid; false when a vertex did not convert.
    bool setGeodeticLengths(IGeoTransform &transform);
    void reverse();
    bool extend(bool atEnd, double distance, bool alongSegment);
    bool operator==(const StationedLine &other) const;
    bool operator!=(const StationedLine &other) const;

    const std::vector<Segment> &segments() const { return m_segments; }
    const std::wstring &name() const { return m_name; }
    void setName(const std::wstring &name) { m_name = name; }
    int32_t number() const { return m_number; }
    void setNumber(int32_t number) { m_number = number; }
    bool hasGeodeticLengths() const { return m_geodeticLengths; }

    double startChainage() const;
    // Beyond the last segment: the chainage of the end.
    double chainageAtVertex(int32_t index) const;
    Point3D firstPoint() const;
    Point3D lastPoint() const;
    // Degrees.
    double overallBearing() const;
    double overallBearingRadians() const { return m_overallBearing; }
    double firstBearing() const;
    double totalLength() const { return m_totalLength; }
    PolyLine3D toPolyLine(bool reversed) const;

    // Distance along from the start of the line, without the start chainage.
    void project(const Point3D &point, double &offset, double &distanceAlong, bool resetCache);
    void chainageAndOffset(const Point3D &point, double &offset, double &chainage, bool resetCache);
    double distanceAlong(const Point3D &point);
    double offsetOf(const Point3D &point);
    // The segment the last projection used; -1 before any or after a change.
    int32_t cachedSegmentIndex() const { return m_cachedSegment; }
    // Null without a cached segment.
    const Segment *cachedSegment() const;
    // Extrapolated along the first or last segment beyond the ends.
    Point3D pointAt(double offset, double distanceAlong) const;

private:
    struct Projection
    {
        double along = 0.0;
        double offset = 0.0;
    };
    static Projection projectOnto(const Segment &segment, const Point3D &point);
    int32_t nearestSegment(const Point3D &point) const;

    std::vector<Segment> m_segments;
    std::wstring m_name;
    int32_t m_number = 0;
    double m_overallBearing = 0.0;
    double m_totalLength = 0.0;
    int32_t m_cachedSegment = -1;
    bool m_geodeticLengths = false;
};

} // namespace Tvl::Math
