#pragma once

#include "math/Point3D.h"
#include "math/Rect2D.h"

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace Tvl::Math {

// The line and polygon type: ordered vertices in a projected grid (x east,
// y north, z up). Closed means the last vertex repeats the first exactly.
class PolyLine3D
{
public:
    PolyLine3D() = default;
    explicit PolyLine3D(uint32_t count);
    explicit PolyLine3D(const Rect2D &rect);
    virtual ~PolyLine3D();
    // The four corners of the rectangle, as setRect leaves them.
    static PolyLine3D fromRect(const Rect2D &rect);

    PolyLine3D(const PolyLine3D &) = default;
    PolyLine3D &operator=(const PolyLine3D &) = default;
    PolyLine3D(PolyLine3D &&) = default;
    PolyLine3D &operator=(PolyLine3D &&) = default;

    const std::vector<Point3D> &points() const { return m_vertices; }
    std::vector<Point3D> &points() { return m_vertices; }
    uint32_t count() const { return static_cast<uint32_t>(m_vertices.size()); }
    bool isEmpty() const { return m_vertices.empty(); }
    const Point3D &at(uint32_t index) const { return m_vertices[index]; }
    Point3D &operator[](uint32_t index) { return m_vertices[index]; }
    const Point3D &operator[](uint32_t index) const { return m_vertices[index]; }

    void setRect(const Rect2D &rect);
    // Four corners (x1, y1), (x2, y1), (x2, y2), (x1, y2); existing z kept.
    void setRectXY(double x1, double y1, double x2, double y2);
    void clear();
    void clearAndRelease();
    void addPoint(const Point3D &point);
    // Before the vertex at index; the count itself appends.
    void insertPoint(uint32_t index, const Point3D &point);
    void insertPoints(uint32_t index, const PolyLine3D &other);
    bool setPoint(uint32_t index, double x, double y, double z);
    void removeAt(uint32_t index);
    // A range that would reach the last vertex is left alone.
    void removeRange(uint32_t start, int32_t count);
    // An empty line stays empty.
    void removeFirst();
    void removeLast();
    void append(const PolyLine3D &other, bool reverse = false);
    // Appends a copy of the first vertex; false when already closed or empty.
    bool close();
    void reverse();
    // Reversed when the first-to-last bearing is more than 90 degrees off the heading.
    void orientTo(double heading);
    void translate(const Point3D &delta);
    // x <-> y for every vertex; negating z turns east-north-up into north-east-down.
    void swapXY(bool negateZ);
    // Axes named 'x', 'y', 'z' (any case; anything else is x): exchanged when
    // they differ, then each negated by its flag.
    void swapAxes(char axis1, char axis2, bool negate1, bool negate2);
    void sortVertices();
    void sortVerticesByY();
    void sortVerticesByZ();

    // Lengthen (positive) or shorten (negative) the line at an end. False,
    // nothing changed, for distance 0, fewer than two vertices or a closed line.
    bool extendStart(double distance);
    bool extendEnd(double distance);
    // A new end vertex moved |distance| along the grid bearing from the present one.
    bool prependPolar(double distance, double bearing);
    bool appendPolar(double distance, double bearing);

    bool isClosed() const;
    bool fuzzyEquals(const PolyLine3D &other, double tolerance) const;
    // False, outputs untouched, for an empty line.
    bool bounds(double &minX, double &maxY, double &maxX, double &minY) const;
    Rect2D boundingRect() const;
    // Exactly four vertices standing on the four corners of their bounding rectangle.
    bool isAxisAlignedRectangle() const;
    // Mean of the vertices, the closing vertex of a closed line left out.
    Point3D centroid() const;
    void centroid(double &x, double &y, double &z) const;
    Point3D nearestVertexToCentroid() const;
    // Horizontal distance; -1 for an empty line.
    int32_t nearestVertexIndex(const Point3D &point) const;
    double maxDistanceFrom(const Point3D &point) const;
    double zRange(double &minZ, double &maxZ) const;
    double length2D() const;
    double length3D() const;
    // Grid bearing in degrees from the first vertex to the last.
    double overallBearing() const;
    // The rectangle the first three vertices span: centre of the bounding
    // rectangle, sides p0-p1 and p1-p2, heading the bearing p2 to p1 folded
    // into 0..180. False, all zero, for fewer than three vertices.
    bool rectangleParameters(
        double &centreX, double &centreY, double &side1, double &side2, double &heading) const;
    // Shoelace area of the vertices taken as a ring; counter-clockwise positive.
    double signedArea() const;
    double area() const;
    bool isClockwise() const;

    bool crossesSegment(double x1, double y1, double x2, double y2) const;
    bool crossesRectEdges(const Rect2D &rect) const;
    // Even-odd test of the other's vertices against this line as a ring.
    bool containsAnyVertexOf(const PolyLine3D &other) const;
    // End points count; parallel segments never meet, even when they overlap.
    static bool segmentsIntersect(
        double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
    static bool segmentsIntersectPoints(
        double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);

    // Replaces each run of blockSize vertices by their mean.
    void averageBlocks(uint32_t blockSize);
    void smooth(uint32_t targetCount);
    void smoothPercent(int32_t percent);

    // Drops every vertex whose x, y repeats an earlier one, so a closed line
    // loses its closing vertex. decimals -1 compares exactly, otherwise after
    // rounding to that many decimals.
    void removeDuplicatePoints(int32_t decimals);
    // Drops inner vertices that do not bend the line; returns how many went.
    uint64_t removeCollinearPoints(double tolerance);
    void removeTrailingDuplicates(int32_t minimumCount);
    // Drops vertices where the line turns by more than the limit (degrees).
    uint32_t removeSharpTurns(double largestTurn);
    // Cuts off the loops where the line crosses itself.
    void removeLoops();
    bool hasSelfIntersection() const;
    // Douglas-Peucker in three dimensions; the ends stay.
    void simplify(double tolerance);

    // Counter-clockwise and closed; three vertices or fewer are copied as they are.
    void convexHullInto(PolyLine3D &output) const;
    PolyLine3D convexHull() const;
    // Clockwise, the first index repeated at the end.
    std::vector<int32_t> convexHullIndices() const;
    // Open outline of the vertices, z 0.
    PolyLine3D concaveHull() const;

    // Clipping and offsetting on a millimetre grid. This line is the clip
    // polygon; left and right are seen from the first vertex to the last.
    std::vector<PolyLine3D> clipLine(const PolyLine3D &subject, bool inside, bool firstOnly) const;
    std::vector<PolyLine3D> clipLineInside(const PolyLine3D &subject) const;
    std::vector<PolyLine3D> clipLineOutside(const PolyLine3D &subject) const;
    // The largest overlap piece, closed; empty when there is none.
    PolyLine3D clipPolygon(const PolyLine3D &other) const;
    PolyLine3D clipToRect(const Rect2D &rect) const;
    bool intersectsRect(const Rect2D &rect) const;
    bool intersectsPolygon(const PolyLine3D &other) const;
    // Grows (positive) or shrinks (negative) in place with mitred corners;
    // left as it is when the polygon would vanish.
    void offsetPolygon(double distance);
    // Left and right sides at |distance|, both running from start to end.
    std::pair<PolyLine3D, PolyLine3D> offsetSides(double distance) const;
    // Left side for a negative distance, right side otherwise.
    PolyLine3D offsetLine(double distance) const;
    // Closed clockwise polygon around the line, its ends extended (negative cuts).
    PolyLine3D corridorPolygon(double width, double startExtension, double endExtension) const;

    // One line per vertex: x, separator, y (and separator, z), fixed-point with the decimals,
    // then the line end.
    QString verticesToText(const QString &separator, const QString &lineEnd, bool withZ,
        int decimals) const;
    // Replaces the vertices with those read from the text: lines split at lineSeparator, values
    // at valueSeparator (empty parts dropped), x and y required, z optional (0); a line with a
    // part that is no number is dropped. False, the vertices untouched, when none was read.
    bool parseVertices(
        const QString &text, const QString &valueSeparator, const QString &lineSeparator);

private:
    std::vector<Point3D> m_vertices;
};

// Direction measure from one point to another in 0..360 that grows with the
// counter-clockwise angle from +x; 0 for equal points.
double pseudoAngle(const Point3D &from, const Point3D &to);

} // namespace Tvl::Math

Q_DECLARE_METATYPE(Tvl::Math::PolyLine3D)
