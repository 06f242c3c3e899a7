#pragma once

#include "math/Rect2D.h"
#include "viewlayers/enc/S57DataStorage.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace Tvl::Enc {

// One chart cell: its catalogue facts and, once loaded, its features.
struct S57Cell
{
    enum LoadState { NotLoaded = 0, Loading = 1, Loaded = 2, Failed = 3 };

    QString name;
    QString fileName;
    double modificationTime = 0.0;
    int usageBand = 0;
    Math::Rect2D bounds;
    std::shared_ptr<S57DataStorage> data = std::make_shared<S57DataStorage>();
    std::vector<std::pair<double, double>> coverage;
    int loadState = NotLoaded;
    // Bounds in the view's reference system; null means not computed yet.
    Math::Rect2D viewBounds;
    int index = 0;

    // Also sets the usage band from the base name.
    void setFileName(const QString &path);
    // The digit in the third character of the base name; 0 without one.
    static int usageBandOf(const QString &path);
};

using S57Cell_Ptr = std::shared_ptr<S57Cell>;

} // namespace Tvl::Enc
