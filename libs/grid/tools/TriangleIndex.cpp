#include "grid/tools/TriangleIndex.h"

#include "grid/tools/Triangulation.h"

#include <algorithm>
#include <cmath>

namespace Tvl::Math {

namespace {

constexpr double edgeTolerance = 1e-10;

double cross(const Point3D &a, const Point3D &b, double x, double y)
{
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

double distanceToSegment(const Point3D &a, const Point3D &b, double x, double y)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0.0;
    if (lengthSquared > 0.0)
        t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / lengthSquared, 0.0, 1.0);
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

} // namespace

TriangleIndex::TriangleIndex(
    const Triangulation &triangulation, const std::vector<Point3D> &vertices)
{
    const int size = static_cast<int>(vertices.size());
    m_entries.reserve(triangulation.triangles().size());
    for (const Triangulation::Triangle &t : triangulation.triangles()) {
        if (std::any_of(std::begin(t.corners), std::end(t.corners),
                [size](int i) { return i < 0 || i >= size; }))
            continue;
        Entry entry;
        for (int k = 0; k < 3; ++k) {
            entry.triangle.vertex(k) = vertices[t.corners[k]];
            const Point3D &p = vertices[t.corners[k]];
            if (k == 0)
                entry.box = Rect2D(p.x, p.y, p.x, p.y);
            entry.box.left = std::min(entry.box.left, p.x);
            entry.box.right = std::max(entry.box.right, p.x);
            entry.box.bottom = std::min(entry.box.bottom, p.y);
            entry.box.top = std::max(entry.box.top, p.y);
        }
        if (m_entries.empty())
            m_bounds = entry.box;
        m_bounds.left = std::min(m_bounds.left, entry.box.left);
        m_bounds.right = std::max(m_bounds.right, entry.box.right);
        m_bounds.bottom = std::min(m_bounds.bottom, entry.box.bottom);
        m_bounds.top = std::max(m_bounds.top, entry.box.top);
        m_entries.push_back(std::move(entry));
    }
    if (m_entries.empty())
        return;
    // About one triangle a cell.
    const double width = m_bounds.right - m_bounds.left;
    const double height = m_bounds.top - m_bounds.bottom;
    const double side = std::sqrt(width * height / double(m_entries.size()));
    m_cellSize = side > 0.0 && std::isfinite(side) ? side : std::max({ width, height, 1.0 });
    constexpr double maxCells = 4096.0;
    m_columns = static_cast<int>(std::clamp(std::floor(width / m_cellSize) + 1.0, 1.0, maxCells));
    m_rows = static_cast<int>(std::clamp(std::floor(height / m_cellSize) + 1.0, 1.0, maxCells));
    m_cellSize = std::max({ m_cellSize, width / m_columns, height / m_rows });
    const std::size_t cells = std::size_t(m_columns) * std::size_t(m_rows);
    std::vector<int> counts(cells + 1, 0);
    const auto forCells = [this](const Rect2D &box, auto &&visit) {
        const int k1 = cellOf(box.right, m_bounds.left, m_columns);
        const int j1 = cellOf(box.top, m_bounds.bottom, m_rows);
        for (int j = cellOf(box.bottom, m_bounds.bottom, m_rows); j <= j1; ++j)
            for (int k = cellOf(box.left, m_bounds.left, m_columns); k <= k1; ++k)
                visit(std::size_t(j) * std::size_t(m_columns) + std::size_t(k));
    };
    for (const Entry &entry : m_entries)
        forCells(entry.box, [&counts](std::size_t cell) { ++counts[cell + 1]; });
    for (std::size_t c = 0; c < cells; ++c)
        counts[c + 1] += counts[c];
    m_cellStart = counts;
    m_cellEntries.resize(std::size_t(m_cellStart.back()));
    for (int i = 0; i < count(); ++i)
        forCells(m_entries[std::size_t(i)].box,
            [this, &counts, i](std::size_t cell) { m_cellEntries[std::size_t(counts[cell]++)] = i; });
}

int TriangleIndex::cellOf(double value, double origin, int count) const
{
    // Monotonic in the value, so a box holding a point reaches the point's cell.
    const double cell = std::floor((value - origin) / m_cellSize);
    return static_cast<int>(std::clamp(cell, 0.0, double(count - 1)));
}

bool TriangleIndex::containsStrictly(const TinTriangle &t, double x, double y)
{
    const Point3D &a = t.vertex(0);
    const Point3D &b = t.vertex(1);
    const Point3D &c = t.vertex(2);
    const double whole = cross(a, b, c.x, c.y);
    const double sign = whole < 0.0 ? -1.0 : 1.0;
    const double first = sign * cross(a, b, x, y);
    const double second = sign * cross(b, c, x, y);
    return first > 0.0 && second > 0.0 && first + second <= sign * whole;
}

bool TriangleIndex::nearEdge(const TinTriangle &t, double x, double y)
{
    for (int k = 0; k < 3; ++k) {
        if (distanceToSegment(t.vertex(k), t.vertex((k + 1) % 3), x, y) <= edgeTolerance)
            return true;
    }
    return false;
}

const TinTriangle *TriangleIndex::triangleAt(double x, double y)
{
    if (m_last >= 0 && containsStrictly(m_entries[m_last].triangle, x, y))
        return &m_entries[m_last].triangle;
    if (m_entries.empty())
        return nullptr;
    if (!(x >= m_bounds.left && x <= m_bounds.right && y >= m_bounds.bottom && y <= m_bounds.top))
        return nullptr;
    const std::size_t cell = std::size_t(cellOf(y, m_bounds.bottom, m_rows)) * std::size_t(m_columns)
        + std::size_t(cellOf(x, m_bounds.left, m_columns));
    int nearest = -1;
    for (int c = m_cellStart[cell]; c < m_cellStart[cell + 1]; ++c) {
        const int i = m_cellEntries[std::size_t(c)];
        const Entry &entry = m_entries[std::size_t(i)];
        if (x < entry.box.left || x > entry.box.right || y < entry.box.bottom || y > entry.box.top)
            continue;
        if (containsStrictly(entry.triangle, x, y)) {
            m_last = i;
            return &entry.triangle;
        }
        if (nearest < 0 && nearEdge(entry.triangle, x, y))
            nearest = i;
    }
    if (nearest < 0)
        return nullptr;
    m_last = nearest;
    return &m_entries[nearest].triangle;
}

} // namespace Tvl::Math
