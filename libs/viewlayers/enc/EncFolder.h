#pragma once

#include "math/Rect2D.h"

#include <QString>

namespace Tvl::Enc {

// A chart folder of the catalogue; bounds only grow with each scan.
struct EncFolder
{
    QString path;
    bool includeSubfolders = false;
    // Seconds since 1970 at the last scan; 0 for a folder never scanned.
    double modificationTime = 0.0;
    Math::Rect2D bounds;

    bool operator==(const EncFolder &other) const;
};

} // namespace Tvl::Enc
