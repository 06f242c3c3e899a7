#include "display3d/D3DSettings.h"

#include <algorithm>

namespace {

void writeIdSet(QVariantMap &map, const QString &name, const std::set<int> &ids)
{
    map.insert(name + QStringLiteral("Count"), int(ids.size()));
    int n = 1;
    for (int id : ids)
        map.insert(name + QString::number(n++), id);
}

std::set<int> readIdSet(const QVariantMap &map, const QString &name)
{
    std::set<int> ids;
    const int count = map.value(name + QStringLiteral("Count")).toInt();
    for (int n = 1; n <= count; ++n)
        ids.insert(map.value(name + QString::number(n)).toInt());
    return ids;
}

void writeRange(QVariantMap &map, const QString &name, const std::pair<double, double> &range)
{
    map.insert(name + QStringLiteral("Min"), range.first);
    map.insert(name + QStringLiteral("Max"), range.second);
}

std::pair<double, double> readRange(const QVariantMap &map, const QString &name)
{
    return {map.value(name + QStringLiteral("Min")).toDouble(),
        map.value(name + QStringLiteral("Max")).toDouble()};
}

QColor readColor(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    return value.isValid() ? value.value<QColor>() : QColor();
}

} // namespace

D3DSettings::D3DSettings() = default;

QVariantMap D3DSettings::toVariantMap() const
{
    QVariantMap map;
    writeIdSet(map, QStringLiteral("HiddenVehicle"), hiddenVehicles);
    map.insert(QStringLiteral("TrackingItemID"), trackingItemId);
    map.insert(QStringLiteral("TrackingEnabled"), trackingEnabled);
    map.insert(QStringLiteral("ZScale"), zScale);
    map.insert(QStringLiteral("ShowZScaleSlider"), showZScaleSlider);
    map.insert(QStringLiteral("ShowPointSizeSlider"), showPointSizeSlider);
    map.insert(QStringLiteral("MaxAge"), maxAge);
    writeIdSet(map, QStringLiteral("DisabledESSystem"), disabledSystems);
    map.insert(QStringLiteral("PointSize"), pointSize);
    map.insert(QStringLiteral("ShowRejectedPoints"), showRejectedPoints);
    map.insert(QStringLiteral("Shading"), shading);
    map.insert(QStringLiteral("MaxPointsInBuffer"), maxPointsInBuffer);
    map.insert(QStringLiteral("ColorMap"), colorMap);
    map.insert(QStringLiteral("ColorMode"), colorMode);
    map.insert(QStringLiteral("ColorMapinverted"), colorMapInverted);
    map.insert(QStringLiteral("UnderflowColor"), underflowColor);
    map.insert(QStringLiteral("OverflowColor"), overflowColor);
    map.insert(QStringLiteral("ShowBeamFan"), showBeamFan);
    map.insert(QStringLiteral("BeamFanColor"), beamFanColor);
    map.insert(QStringLiteral("BeamFanDrawInterval"), beamFanDrawInterval);
    writeRange(map, QStringLiteral("Bathy"), bathyRange);
    writeRange(map, QStringLiteral("Intensity"), intensityRange);
    writeRange(map, QStringLiteral("Quality"), qualityRange);
    return map;
}

bool D3DSettings::fromVariantMap(const QVariantMap &map)
{
    reset();
    if (!map.contains(QStringLiteral("TrackingItemID")))
        return false;
    hiddenVehicles = readIdSet(map, QStringLiteral("HiddenVehicle"));
    trackingItemId = map.value(QStringLiteral("TrackingItemID")).toInt();
    trackingEnabled = map.value(QStringLiteral("TrackingEnabled")).toBool();
    zScale = map.value(QStringLiteral("ZScale")).toDouble();
    // The camera conversions divide by the vertical scale.
    if (!(zScale > 0.0))
        zScale = 1.0;
    showZScaleSlider = map.value(QStringLiteral("ShowZScaleSlider")).toBool();
    showPointSizeSlider = map.value(QStringLiteral("ShowPointSizeSlider")).toBool();
    maxAge = map.value(QStringLiteral("MaxAge")).toInt();
    disabledSystems = readIdSet(map, QStringLiteral("DisabledESSystem"));
    pointSize = map.value(QStringLiteral("PointSize")).toInt();
    showRejectedPoints = map.value(QStringLiteral("ShowRejectedPoints")).toBool();
    shading = map.value(QStringLiteral("Shading")).toBool();
    maxPointsInBuffer = map.value(QStringLiteral("MaxPointsInBuffer")).toInt();
    colorMap = map.value(QStringLiteral("ColorMap")).toString();
    colorMode = map.value(QStringLiteral("ColorMode")).toInt();
    colorMapInverted = map.value(QStringLiteral("ColorMapinverted")).toBool();
    underflowColor = readColor(map, QStringLiteral("UnderflowColor"));
    overflowColor = readColor(map, QStringLiteral("OverflowColor"));
    showBeamFan = map.value(QStringLiteral("ShowBeamFan")).toBool();
    beamFanColor = readColor(map, QStringLiteral("BeamFanColor"));
    // The fan takes every n-th beam: n is at least 1.
    beamFanDrawInterval = std::max(1, map.value(QStringLiteral("BeamFanDrawInterval")).toInt());
    bathyRange = readRange(map, QStringLiteral("Bathy"));
    intensityRange = readRange(map, QStringLiteral("Intensity"));
    qualityRange = readRange(map, QStringLiteral("Quality"));
    return true;
}

void D3DSettings::reset()
{
    *this = D3DSettings();
}

bool D3DSettings::operator==(const D3DSettings &other) const
{
    return hiddenVehicles == other.hiddenVehicles && trackingItemId == other.trackingItemId
        && trackingEnabled == other.trackingEnabled && zScale == other.zScale
        && showZScaleSlider == other.showZScaleSlider
        && showPointSizeSlider == other.showPointSizeSlider && maxAge == other.maxAge
        && disabledSystems == other.disabledSystems && pointSize == other.pointSize
        && showRejectedPoints == other.showRejectedPoints && shading == other.shading
        && maxPointsInBuffer == other.maxPointsInBuffer && showBeamFan == other.showBeamFan
        && beamFanColor == other.beamFanColor && beamFanDrawInterval == other.beamFanDrawInterval
        && colorMap == other.colorMap && colorMode == other.colorMode
        && colorMapInverted == other.colorMapInverted && underflowColor == other.underflowColor
        && overflowColor == other.overflowColor && bathyRange == other.bathyRange
        && intensityRange == other.intensityRange && qualityRange == other.qualityRange;
}

bool D3DSettings::operator!=(const D3DSettings &other) const
{
    return !(*this == other);
}
