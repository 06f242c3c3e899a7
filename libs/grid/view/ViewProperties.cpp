#include "grid/view/ViewProperties.h"

#include "grid/tools/GridCellAttribute.h"
#include "util/VariantMapSettings.h"

#include <QSettings>
#include <QTemporaryFile>

#include <cfloat>
#include <cmath>
#include <memory>

namespace Tvl::Grid {

namespace {

const QString kGroup = QStringLiteral("gridview");
const QString kColorMapsPrefix = QStringLiteral("gridview/ColorMaps");

enum class Group
{
    None,
    Height,
    Span,
    Confidence,
    Count,
    Difference,
    Intensity,
    Unknown,
};

Group groupOf(int32_t attribute)
{
    switch (attribute) {
    case AttributeMean:
    case AttributeMinimum:
    case AttributeMaximum:
    case AttributeReference:
        return Group::Height;
    case AttributeSpan:
        return Group::Span;
    case AttributeConfidence95:
    case AttributeCorrectedConfidence95:
        return Group::Confidence;
    case AttributeHitCount:
    case AttributeRejectCount:
        return Group::Count;
    case AttributeDiffMean:
    case AttributeDiffShallowest:
    case AttributeDiffDeepest:
        return Group::Difference;
    case AttributeIntensity:
        return Group::Intensity;
    case AttributeSurveyAccuracy:
        return Group::None;
    default:
        return Group::Unknown;
    }
}

QString key(const char *name)
{
    return kGroup + QLatin1Char('/') + QLatin1String(name);
}

template <typename T>
T stored(const QSettings &settings, const char *name, T fallback)
{
    const QVariant v = settings.value(key(name));
    return v.isValid() ? v.value<T>() : fallback;
}

// A private scratch store for the variant-map form: an INI file of its own per
// conversion, so that no other process or conversion shares or clears it.
class ScratchStore
{
public:
    ScratchStore()
    {
        m_file.open();
        m_file.close();
        m_settings = std::make_unique<QSettings>(m_file.fileName(), QSettings::IniFormat);
        m_settings->clear();
    }
    QSettings &settings() { return *m_settings; }

private:
    QTemporaryFile m_file;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace

bool ViewProperties::operator==(const ViewProperties &o) const
{
    return cellSize == o.cellSize && activeAttribute == o.activeAttribute && layerId == o.layerId
        && refLayerId == o.refLayerId && heightMin == o.heightMin && heightMax == o.heightMax
        && countMin == o.countMin && countMax == o.countMax && confLevelMin == o.confLevelMin
        && confLevelMax == o.confLevelMax && heightSpanMin == o.heightSpanMin
        && heightSpanMax == o.heightSpanMax && differenceMin == o.differenceMin
        && differenceMax == o.differenceMax && intensityMin == o.intensityMin
        && intensityMax == o.intensityMax && drawOverflow == o.drawOverflow
        && drawUnderflow == o.drawUnderflow && drawPartBounds == o.drawPartBounds
        && drawValidationRectangles == o.drawValidationRectangles && shading == o.shading
        && shaderType == o.shaderType && shadeElevation == o.shadeElevation
        && shadeAzimuth == o.shadeAzimuth && shadeExaggeration == o.shadeExaggeration
        && colorMaps == o.colorMaps;
}

void ViewProperties::compareWith(const ViewProperties &o, bool &fullChange, bool &rangeChange) const
{
    fullChange = activeAttribute != o.activeAttribute || layerId != o.layerId
        || refLayerId != o.refLayerId || !(cellSize == o.cellSize)
        || drawOverflow != o.drawOverflow || drawUnderflow != o.drawUnderflow
        || drawPartBounds != o.drawPartBounds || drawValidationRectangles != o.drawValidationRectangles
        || shading != o.shading || !(shadeAzimuth == o.shadeAzimuth)
        || !(shadeElevation == o.shadeElevation) || !(shadeExaggeration == o.shadeExaggeration)
        || shaderType != o.shaderType;
    rangeChange = false;
    const Group g = groupOf(o.activeAttribute);
    if (g == Group::None || g == Group::Unknown)
        return;
    double min1 = 0, max1 = 0, min2 = 0, max2 = 0;
    valueRange(o.activeAttribute, min1, max1);
    o.valueRange(o.activeAttribute, min2, max2);
    rangeChange = !(min1 == min2) || !(max1 == max2);
}

void ViewProperties::valueRange(int32_t attribute, double &minimum, double &maximum) const
{
    switch (groupOf(attribute)) {
    case Group::Height:
        minimum = heightMin;
        maximum = heightMax;
        break;
    case Group::Span:
        minimum = heightSpanMin;
        maximum = heightSpanMax;
        break;
    case Group::Confidence:
        minimum = confLevelMin;
        maximum = confLevelMax;
        break;
    case Group::Count:
        minimum = countMin;
        maximum = countMax;
        break;
    case Group::Difference:
        minimum = differenceMin;
        maximum = differenceMax;
        break;
    case Group::Intensity:
        minimum = intensityMin;
        maximum = intensityMax;
        break;
    case Group::None:
        minimum = -DBL_MAX;
        maximum = DBL_MAX;
        break;
    case Group::Unknown:
        break;
    }
}

void ViewProperties::activeValueRange(double &minimum, double &maximum) const
{
    valueRange(activeAttribute, minimum, maximum);
}

bool ViewProperties::setValueRange(double a, double b)
{
    if (a > b)
        std::swap(a, b);
    auto replace = [](double &field, double value) {
        if (field == value)
            return false;
        field = value;
        return true;
    };
    bool changed = false;
    switch (groupOf(activeAttribute)) {
    case Group::Height:
        changed = replace(heightMin, a);
        changed = replace(heightMax, b) || changed;
        break;
    case Group::Span:
        changed = replace(heightSpanMin, a);
        changed = replace(heightSpanMax, b) || changed;
        break;
    case Group::Confidence:
        changed = replace(confLevelMin, a);
        changed = replace(confLevelMax, b) || changed;
        break;
    case Group::Difference:
        changed = replace(differenceMin, a);
        changed = replace(differenceMax, b) || changed;
        break;
    case Group::Intensity:
        changed = replace(intensityMin, a);
        changed = replace(intensityMax, b) || changed;
        break;
    case Group::Count: {
        const auto lo = static_cast<int32_t>(std::trunc(a));
        const auto hi = static_cast<int32_t>(std::trunc(b));
        changed = lo != countMin || hi != countMax;
        countMin = lo;
        countMax = hi;
        break;
    }
    case Group::None:
    case Group::Unknown:
        break;
    }
    return changed;
}

void ViewProperties::setShading(double azimuth, double elevation, double exaggeration)
{
    shadeAzimuth = azimuth;
    shadeElevation = elevation;
    shadeExaggeration = exaggeration;
}

bool ViewProperties::isDifferenceAttribute() const
{
    return Grid::isDifferenceAttribute(activeAttribute);
}

bool ViewProperties::supportsShading() const
{
    switch (activeAttribute) {
    case AttributeMean:
    case AttributeMinimum:
    case AttributeMaximum:
    case AttributeReference:
    case AttributeDiffMean:
    case AttributeDiffShallowest:
    case AttributeDiffDeepest:
        return true;
    default:
        return false;
    }
}

bool ViewProperties::needsReferenceLayer() const
{
    return activeAttribute == AttributeReference || isDifferenceAttribute();
}

bool ViewProperties::needsCorrectedConfidenceLayer() const
{
    return activeAttribute == AttributeCorrectedConfidence95;
}

void ViewProperties::readSettings(QSettings &settings)
{
    *this = ViewProperties();
    if (!settings.contains(key("ActiveProperty")))
        return;
    activeAttribute = std::max(settings.value(key("ActiveProperty")).toInt(), 1);
    layerId = stored(settings, "LayerID", layerId);
    refLayerId = stored(settings, "RefLayerID", refLayerId);
    cellSize = stored(settings, "CellSize", cellSize);
    heightMin = stored(settings, "HeightMin", 0.0);
    heightMax = stored(settings, "HeightMax", 0.0);
    heightSpanMin = stored(settings, "HeightSpanMin", 0.0);
    heightSpanMax = stored(settings, "HeightSpanMax", 0.0);
    confLevelMin = stored(settings, "ConfLevelMin", 0.0);
    confLevelMax = stored(settings, "ColfLevelMax", 0.0);
    countMin = stored(settings, "CountMin", 0);
    countMax = stored(settings, "CountMax", 0);
    differenceMin = stored(settings, "DifferenceMin", differenceMin);
    differenceMax = stored(settings, "DifferenceMax", differenceMax);
    intensityMin = stored(settings, "IntensityMin", intensityMin);
    intensityMax = stored(settings, "IntensityMax", intensityMax);
    drawOverflow = stored(settings, "DrawOverflow", false);
    drawUnderflow = stored(settings, "DrawUnderflow", false);
    drawPartBounds = stored(settings, "DrawPartBounds", false);
    drawValidationRectangles = stored(settings, "DrawValidationRectangles", true);
    if (settings.contains(key("Shading"))) {
        shading = stored(settings, "Shading", false);
        shadeElevation = stored(settings, "ShadeElevation", 0.0);
        shadeAzimuth = stored(settings, "ShadeAzimuth", 0.0);
        shadeExaggeration = stored(settings, "ShadeExaggeration", 0.0);
        if (settings.contains(key("ShaderType")))
            shaderType = settings.value(key("ShaderType")).toInt();
    }
    if (!colorMaps.readSettings(kColorMapsPrefix, settings)) {
        // The older layout: one map for all attributes with the two colours of its own.
        AttributeColorMap entry;
        if (settings.contains(key("OverflowColor")))
            entry.overflowColor = settings.value(key("OverflowColor")).value<QColor>();
        if (settings.contains(key("UnderflowColor")))
            entry.underflowColor = settings.value(key("UnderflowColor")).value<QColor>();
        colorMaps.setAll(entry);
    }
}

void ViewProperties::writeSettings(QSettings &settings) const
{
    settings.setValue(key("ActiveProperty"), activeAttribute);
    settings.setValue(key("LayerID"), layerId);
    settings.setValue(key("RefLayerID"), refLayerId);
    settings.setValue(key("CellSize"), cellSize);
    settings.setValue(key("HeightMin"), heightMin);
    settings.setValue(key("HeightMax"), heightMax);
    settings.setValue(key("HeightSpanMin"), heightSpanMin);
    settings.setValue(key("HeightSpanMax"), heightSpanMax);
    settings.setValue(key("ConfLevelMin"), confLevelMin);
    settings.setValue(key("ColfLevelMax"), confLevelMax);
    settings.setValue(key("CountMin"), countMin);
    settings.setValue(key("CountMax"), countMax);
    settings.setValue(key("DifferenceMin"), differenceMin);
    settings.setValue(key("DifferenceMax"), differenceMax);
    settings.setValue(key("IntensityMin"), intensityMin);
    settings.setValue(key("IntensityMax"), intensityMax);
    settings.setValue(key("DrawOverflow"), drawOverflow);
    settings.setValue(key("DrawUnderflow"), drawUnderflow);
    settings.setValue(key("DrawPartBounds"), drawPartBounds);
    settings.setValue(key("DrawValidationRectangles"), drawValidationRectangles);
    settings.setValue(key("Shading"), shading);
    settings.setValue(key("ShadeElevation"), shadeElevation);
    settings.setValue(key("ShadeAzimuth"), shadeAzimuth);
    settings.setValue(key("ShadeExaggeration"), shadeExaggeration);
    settings.setValue(key("ShaderType"), shaderType);
    colorMaps.writeSettings(kColorMapsPrefix, settings);
}

QVariantMap ViewProperties::toVariantMap() const
{
    ScratchStore store;
    writeSettings(store.settings());
    QVariantMap map;
    Util::readVariantMapSettings(kGroup, map, store.settings());
    return map;
}

void ViewProperties::fromVariantMap(const QVariantMap &map)
{
    ScratchStore store;
    Util::writeVariantMapSettings(kGroup, map, store.settings());
    readSettings(store.settings());
}

} // namespace Tvl::Grid
