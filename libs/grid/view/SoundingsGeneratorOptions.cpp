#include "grid/view/SoundingsGeneratorOptions.h"

namespace Tvl::Grid {

namespace {
const QString kSelectMode = QStringLiteral("SelectMode");
const QString kSelectDistance = QStringLiteral("SelectDistance");
const QString kAttribute = QStringLiteral("GridCellAttribute");
const QString kInterpolated = QStringLiteral("IncludeInterpolated");
const QString kCellSize = QStringLiteral("GridCellSize");
const QString kInvertSign = QStringLiteral("InvertSign");
const QString kHeightMode = QStringLiteral("LabelHeightMode");
const QString kHeight = QStringLiteral("LabelHeight");
const QString kDecimals = QStringLiteral("LabelDecimals");
const QString kColor = QStringLiteral("LabelColor");
} // namespace

SoundingsGeneratorOptions::SoundingsGeneratorOptions(const QVariantMap &map)
    : labelColor()
{
    fromVariantMap(map);
}

void SoundingsGeneratorOptions::resetToDefaults()
{
    *this = SoundingsGeneratorOptions();
}

bool SoundingsGeneratorOptions::fromVariantMap(const QVariantMap &map)
{
    resetToDefaults();
    if (!map.contains(kSelectMode))
        return false;
    selectMode = map.value(kSelectMode).toInt();
    selectDistance = map.value(kSelectDistance).toDouble();
    gridCellAttribute = map.value(kAttribute).toInt();
    gridCellSize = map.value(kCellSize).toDouble();
    invertSign = map.value(kInvertSign).toBool();
    labelHeightMode = map.value(kHeightMode, labelHeightMode).toInt();
    labelHeight = map.value(kHeight, labelHeight).toDouble();
    labelDecimals = map.value(kDecimals, labelDecimals).toInt();
    includeInterpolated = map.value(kInterpolated, includeInterpolated).toBool();
    labelColor = map.value(kColor, QColor(Qt::black)).value<QColor>();
    return true;
}

QVariantMap SoundingsGeneratorOptions::toVariantMap() const
{
    return { { kSelectMode, selectMode }, { kSelectDistance, selectDistance },
        { kAttribute, gridCellAttribute }, { kInterpolated, includeInterpolated },
        { kCellSize, gridCellSize }, { kInvertSign, invertSign }, { kHeightMode, labelHeightMode },
        { kHeight, labelHeight }, { kDecimals, labelDecimals }, { kColor, labelColor } };
}

} // namespace Tvl::Grid
