#pragma once

#include <QVariantMap>

namespace Tvl::Enc {

// The chart display choices a chart layer keeps; depths in metres, positive down.
struct EncDisplaySettings
{
    int colorScheme = 1;
    double shallowDepth = 3.0;
    double safetyDepth = 7.0;
    double deepDepth = 16.0;
    bool drawDepthContours = false;
    bool drawSoundings = true;
    bool drawTransparentNoData = false;
    // Look-up table numbers: points and areas.
    int graphicsStyle = 5;
    int boundaryStyle = 2;
    unsigned int folderHash = 0;

    // A map without "MsShallowDepth" gives the defaults.
    void fromVariantMap(const QVariantMap &map);
    QVariantMap toVariantMap() const;
};

} // namespace Tvl::Enc
