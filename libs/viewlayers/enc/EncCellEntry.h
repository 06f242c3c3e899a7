#pragma once

#include "math/Rect2D.h"

#include <QString>

namespace Tvl::Enc {

// A cell file of the catalogue: data set name, file, time, usage band and bounds.
struct EncCellEntry
{
    QString id;
    QString fileName;
    double modificationTime = 0.0;
    int usageBand = 0;
    Math::Rect2D bounds;

    bool operator==(const EncCellEntry &other) const;
};

} // namespace Tvl::Enc
