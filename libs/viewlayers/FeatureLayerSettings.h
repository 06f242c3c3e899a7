#pragma once

#include <QPen>
#include <QVariantMap>

namespace Tvl::ViewLayers {

// What the map furniture shows: grid lines, north arrow and the colour scale's place and
// labelling.
class FeatureLayerSettings
{
public:
    FeatureLayerSettings();
    explicit FeatureLayerSettings(const QVariantMap &map);
    virtual ~FeatureLayerSettings() = default;

    // False without a pen text (nothing taken) or without "ColorScaleVisible" (only the pen
    // taken).
    bool fromVariantMap(const QVariantMap &map);
    QVariantMap toVariantMap() const;

    QPen gridLinePen;
    bool colorScaleVisible = true;
    bool gridLinesVisible = true;
    bool northArrowVisible = true;
    bool colorScaleRight = true;
    bool colorScaleFixedIntervalUsed = false;
    double colorScaleFixedInterval = 1.0;
    double colorScaleSizeFactor = 0.5;
};

} // namespace Tvl::ViewLayers
