#include "viewlayers/FeatureLayerSettings.h"

#include "util/widgets/PenText.h"

namespace Tvl::ViewLayers {

namespace {
const QString kPen = QStringLiteral("GridLinePen");
const QString kScaleVisible = QStringLiteral("ColorScaleVisible");
const QString kGridVisible = QStringLiteral("GridLinesVisible");
const QString kArrowVisible = QStringLiteral("NorthArrowVisible");
const QString kScaleRight = QStringLiteral("ColorScaleRight");
const QString kIntervalUsed = QStringLiteral("ColorScaleFixedIntervalUsed");
const QString kInterval = QStringLiteral("ColorScaleFixedInterval");
const QString kSizeFactor = QStringLiteral("ColorScaleSizeFactor");
} // namespace

FeatureLayerSettings::FeatureLayerSettings()
    : gridLinePen(QBrush(Qt::black, Qt::SolidPattern), 1.0, Qt::SolidLine, Qt::SquareCap,
        Qt::BevelJoin)
{ }

FeatureLayerSettings::FeatureLayerSettings(const QVariantMap &map)
    : FeatureLayerSettings()
{
    fromVariantMap(map);
}

bool FeatureLayerSettings::fromVariantMap(const QVariantMap &map)
{
    const QString penText = map.value(kPen).toString();
    if (penText.isEmpty())
        return false;
    gridLinePen = Util::textToPen(penText);
    if (!map.contains(kScaleVisible))
        return false;
    colorScaleVisible = map.value(kScaleVisible).toBool();
    gridLinesVisible = map.value(kGridVisible).toBool();
    northArrowVisible = map.value(kArrowVisible).toBool();
    colorScaleRight = map.value(kScaleRight).toBool();
    colorScaleFixedIntervalUsed = map.value(kIntervalUsed, false).toBool();
    colorScaleFixedInterval = map.value(kInterval, 1.0).toDouble();
    colorScaleSizeFactor = map.value(kSizeFactor, 0.5).toDouble();
    return true;
}

QVariantMap FeatureLayerSettings::toVariantMap() const
{
    return { { kPen, Util::penToText(gridLinePen) }, { kScaleVisible, colorScaleVisible },
        { kGridVisible, gridLinesVisible }, { kArrowVisible, northArrowVisible },
        { kScaleRight, colorScaleRight }, { kIntervalUsed, colorScaleFixedIntervalUsed },
        { kInterval, colorScaleFixedInterval }, { kSizeFactor, colorScaleSizeFactor } };
}

} // namespace Tvl::ViewLayers
