#pragma once

#include "math/PolyLine3D.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

// The track line of one point file, with the time of the track file it was read from.
struct TrackInfo
{
    int32_t fileId = 0;
    QString name; // "Track - " and the point file's complete base name
    bool enabled = true;
    QDateTime lastModified;
    Tvl::Math::PolyLine3D line;
};
