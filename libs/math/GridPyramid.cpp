#include "math/GridPyramid.h"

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

} // namespace Tvl::Math
