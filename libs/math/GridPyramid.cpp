#include "math/GridPyramid.h"

#include "math/PolyLine3D.h"

#include <cmath>

#include <limits>

namespace Tvl::Math {

namespace {

constexpr double Lowest = std::numeric_limits<double>::lowest();
constexpr double Highest = std::numeric_limits<double>::max();

} // namespace

GridPyramid::GridPyramid()
{
    reset();
}

GridPyramid::GridPyramid(double centreX, double centreY, double width, double height)
{
    setGridAround(centreX, centreY, width, height);
}

GridPyramid::GridPyramid(double centreX, double centreY, double size)
{
    setGridAround(centreX, centreY, size, size);
}

void GridPyramid::setGrid(double originX, double originY, double width, double height)
{
    m_originX = originX;
    m_originY = originY;
    m_firstCentreX = originX + width / 2.0;
    m_firstCentreY = originY + height / 2.0;
    double factor = 1.0;
    for (int level = 0; level < LevelCount; ++level) {
        m_cellWidth[level] = factor * width;
        m_cellHeight[level] = factor * height;
        factor *= 2.0;
    }
}

void GridPyramid::setGridAround(double centreX, double centreY, double width, double height)
{
    setGrid(centreX - width / 2.0, centreY - height / 2.0, width, height);
}

void GridPyramid::reset()
{
    setGrid(Lowest, Highest, 1.0, 1.0);
    m_firstCentreX = Lowest;
    m_firstCentreY = Highest;
}

bool GridPyramid::isSet() const
{
    return m_originX != Lowest;
}

Rect2D GridPyramid::cellRect(int column, int row, int level) const
{
    if (!isSet())
        return Rect2D();
    const double width = m_cellWidth[level];
    const double height = m_cellHeight[level];
    return Rect2D(m_originX + column * width, m_originY + (row + 1) * height,
        m_originX + (column + 1) * width, m_originY + row * height);
}

std::vector<GridPyramid::CellIndex> GridPyramid::cellsTouching(
    const PolyLine3D &line, int level) const
{
    std::vector<CellIndex> cells;
    // An unset origin would put the indices far outside 32 bits.
    if (line.count() <= 2 || !isSet())
        return cells;
    const Rect2D bounds = line.boundingRect();
    const double width = m_cellWidth[level];
    const double height = m_cellHeight[level];
    const auto index = [](double offset, double size) {
        return static_cast<int32_t>(std::floor(offset / size));
    };
    const int32_t firstColumn = index(bounds.left - m_originX, width);
    const int32_t lastColumn = index(bounds.right - m_originX, width);
    const int32_t firstRow = index(bounds.bottom - m_originY, height);
    const int32_t lastRow = index(bounds.top - m_originY, height);
    for (int32_t row = lastRow; row >= firstRow; --row) {
        for (int32_t column = firstColumn; column <= lastColumn; ++column) {
            if (line.intersectsRect(cellRect(column, row, level)))
                cells.emplace_back(column, row);
        }
    }
    return cells;
}

std::vector<GridPyramid::CellIndex> GridPyramid::cellsTouching(const Rect2D &rect, int level) const
{
    return cellsTouching(PolyLine3D::fromRect(rect), level);
}

} // namespace Tvl::Math
