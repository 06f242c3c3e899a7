#pragma once

#include <QColor>
#include <QVariantMap>

namespace Tvl::Grid {

// How depth labels are picked from a grid and written: selection, attribute and label style.
class SoundingsGeneratorOptions
{
public:
    SoundingsGeneratorOptions() = default;
    explicit SoundingsGeneratorOptions(const QVariantMap &map);
    virtual ~SoundingsGeneratorOptions() = default;

    void resetToDefaults();
    // False, with the defaults, for a map without "SelectMode". The selection keys are read
    // as stored (a missing one gives 0 or false), the label keys fall back to the defaults.
    bool fromVariantMap(const QVariantMap &map);
    QVariantMap toVariantMap() const;

    int selectMode = 10;
    // Lattice spacing in hundredths of a metre of screen.
    double selectDistance = 5.0;
    // 0 takes the grid's displayed attribute.
    int gridCellAttribute = 1;
    bool includeInterpolated = true;
    double gridCellSize = 0.0;
    bool invertSign = true;
    int labelHeightMode = 0;
    double labelHeight = 100.0;
    int labelDecimals = 1;
    // Transparent colours the labels by the grid's colour map.
    QColor labelColor = Qt::black;
};

} // namespace Tvl::Grid
