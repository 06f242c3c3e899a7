#pragma once

#include "grid/view/AttributeColorMaps.h"

#include <QVariantMap>

#include <cstdint>

class QSettings;

namespace Tvl::Grid {

// How a grid is drawn: attribute and layers, value ranges, overlays, shading and colour
// maps. A value type, stored in the "gridview" settings group.
class ViewProperties
{
public:
    ViewProperties() = default;

    // Every field equal, doubles compared as doubles (NaN never equal).
    bool operator==(const ViewProperties &other) const;
    bool operator!=(const ViewProperties &other) const { return !(*this == other); }

    // What must be redrawn when other replaces this record: everything, or the tiles
    // coloured by the other record's value range. Colour maps take no part.
    void compareWith(const ViewProperties &other, bool &fullChange, bool &rangeChange) const;

    // The range of the attribute's group; attributes outside 1 .. 14 leave the outputs.
    void valueRange(int32_t attribute, double &minimum, double &maximum) const;
    void activeValueRange(double &minimum, double &maximum) const;
    // Sets the active attribute's range, the smaller bound first; whether it changed.
    bool setValueRange(double a, double b);
    void setShading(double azimuth, double elevation, double exaggeration);

    bool isDifferenceAttribute() const;
    bool supportsShading() const;
    bool needsReferenceLayer() const;
    bool needsCorrectedConfidenceLayer() const;

    void readSettings(QSettings &settings);
    void writeSettings(QSettings &settings) const;
    QVariantMap toVariantMap() const;
    void fromVariantMap(const QVariantMap &map);

    double cellSize = 1.0;
    int32_t activeAttribute = 1;
    int32_t layerId = -1;
    int32_t refLayerId = -1;
    double heightMin = -30.0;
    double heightMax = 0.0;
    int32_t countMin = 0;
    int32_t countMax = 50;
    double confLevelMin = 0.0;
    double confLevelMax = 0.2;
    double heightSpanMin = 0.0;
    double heightSpanMax = 5.0;
    double differenceMin = -0.5;
    double differenceMax = 0.5;
    double intensityMin = 0.0;
    double intensityMax = 100.0;
    bool drawOverflow = true;
    bool drawUnderflow = true;
    bool drawPartBounds = false;
    bool drawValidationRectangles = true;
    bool shading = true;
    int32_t shaderType = 1;
    double shadeElevation = 30.0;
    double shadeAzimuth = 0.0;
    double shadeExaggeration = 3.5;
    AttributeColorMaps colorMaps;
};

} // namespace Tvl::Grid
