#pragma once

#include "math/Point3D.h"
#include "math/Rect2D.h"

#include <QMetaType>

#include <cstdint>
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
    void clear();
    void addPoint(const Point3D &point);
    // An empty line stays empty.
    void removeLast();
    void append(const PolyLine3D &other, bool reverse = false);
    // Appends a copy of the first vertex; false when already closed or empty.
    bool close();
    void reverse();
    void translate(const Point3D &delta);
    // x <-> y for every vertex; negating z turns east-north-up into north-east-down.
    void swapXY(bool negateZ);

    bool isClosed() const;
    bool fuzzyEquals(const PolyLine3D &other, double tolerance) const;
    // False, outputs untouched, for an empty line.
    bool bounds(double &minX, double &maxY, double &maxX, double &minY) const;
    Rect2D boundingRect() const;
    // Exactly four vertices standing on the four corners of their bounding rectangle.
    bool isAxisAlignedRectangle() const;
    // Mean of the vertices, the closing vertex of a closed line left out.
    Point3D centroid() const;
    // Shoelace area of the vertices taken as a ring; counter-clockwise positive.
    double signedArea() const;
    double area() const;
    bool isClockwise() const;

    // Replaces each run of blockSize vertices by their mean.
    void averageBlocks(uint32_t blockSize);
    void smooth(uint32_t targetCount);
    void smoothPercent(int32_t percent);

    // Drops every vertex whose x, y repeats an earlier one, so a closed line
    // loses its closing vertex. decimals -1 compares exactly, otherwise after
    // rounding to that many decimals.
    void removeDuplicatePoints(int32_t decimals);

private:
    std::vector<Point3D> m_vertices;
};

} // namespace Tvl::Math

Q_DECLARE_METATYPE(Tvl::Math::PolyLine3D)
