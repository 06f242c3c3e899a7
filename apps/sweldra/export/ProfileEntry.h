#pragma once

#include "math/PolyLine3D.h"

#include <QString>

// One chosen line of a profile export.
struct ProfileEntry
{
    int id = 0;
    QString name;
    QString filePath;
    Tvl::Math::PolyLine3D line;
};
