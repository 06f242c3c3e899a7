#pragma once

#include "geodesy/TileCollection.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <vector>

namespace Tvl::Util {

class ViewPortInfo;

// A tile pyramid: twenty resolution levels, level 0 the finest, level i at resolution · 2^i
// ground units a pixel, with a header the filling layer describes the set with.
class TileLevelSet
{
public:
    static constexpr int LevelCount = 20;

    TileLevelSet();

    // Empties every level; the levels and the header stay.
    void clearTiles();
    bool isEmpty() const;
    // The coarsest filled level whose pixels are still finer than the view's; 0 when none is.
    int levelFor(const ViewPortInfo &viewPort) const;

    std::vector<TileCollection> levels;
    QString name;
    QDateTime time;
    std::array<double, 4> extent { 0.0, 0.0, 0.0, 0.0 };
    int tileSize = 256;
    int flag = 0;
    double resolution = 1.0;
};

} // namespace Tvl::Util
