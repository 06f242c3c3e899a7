#pragma once

#include "decode/formats/FormatDef.h"
#include "math/PolyLine3D.h"

#include <cstdint>

// What an import does to the soundings of each point file on their way into the project.
struct PointImportOptions
{
    bool includeRejected = true;
    bool copyRawFiles = true;
    bool useIntensity = false;
    bool noHeightTransformation = true;
    bool useGpsHeights = true;
    double heightScaleFactor = 1.0;
    Tvl::Decode::Fmt::FormatDef asciiFormat;
    // 0 the file's own times; 1 the time of day on the date of overruleDateTime (midnight UTC);
    // 2 that instant for every ping.
    int32_t overruleDateMode = 0;
    double overruleDateTime = 0.0;
    // Empty: no area filter.
    Tvl::Math::PolyLine3D areaPolygon;
    // Keep the soundings inside the polygon, else those outside.
    bool insideArea = false;

    // Such options leave a file of the suite's own result format as it is.
    bool keepsOwnResultFile() const
    {
        return includeRejected && heightScaleFactor == 1.0 && areaPolygon.count() == 0;
    }
};
