#pragma once

#include "math/Rect2D.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Tvl::Math {

class PolyLine3D;

// The cell layout of a regular x, y grid at twenty levels sharing one origin, each level's cells
// twice the size of the previous level's. Cell (column, row) of a level spans
// [origin + column·width, origin + (column + 1)·width) in x, likewise in y; negative indices
// lie left of and below the origin.
class GridPyramid
{
public:
    static constexpr int LevelCount = 20;

    // The unset pyramid: origin at (lowest, highest double), level sizes 1, 2, 4, ...
    GridPyramid();
    GridPyramid(double centreX, double centreY, double width, double height);
    GridPyramid(double centreX, double centreY, double size);

    void setGrid(double originX, double originY, double width, double height);
    // The point becomes the centre of cell (0, 0).
    void setGridAround(double centreX, double centreY, double width, double height);
    void reset();
    bool isSet() const;

    double originX() const { return m_originX; }
    double originY() const { return m_originY; }
    double firstCentreX() const { return m_firstCentreX; }
    double firstCentreY() const { return m_firstCentreY; }
    // level 0 ... 19; no other level is passed.
    double cellWidth(int level) const { return m_cellWidth[level]; }
    double cellHeight(int level) const { return m_cellHeight[level]; }
    // The null rectangle while the pyramid is unset.
    Rect2D cellRect(int column, int row, int level) const;

    using CellIndex = std::pair<int32_t, int32_t>;
    // (column, row) of the level's cells that the line, taken as a polygon, overlaps: rows from
    // the top down, columns left to right. Empty for a line of two vertices or fewer and for
    // an unset pyramid.
    std::vector<CellIndex> cellsTouching(const PolyLine3D &line, int level) const;
    std::vector<CellIndex> cellsTouching(const Rect2D &rect, int level) const;

private:
    double m_originX;
    double m_originY;
    double m_firstCentreX;
    double m_firstCentreY;
    double m_cellWidth[LevelCount];
    double m_cellHeight[LevelCount];
};

} // namespace Tvl::Math
