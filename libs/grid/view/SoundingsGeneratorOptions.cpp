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

void SoundingsGeneratorOptions::fromVariantMap(const QVariantMap &map)
{
    const SoundingsGeneratorOptions d;
    selectMode = map.value(kSelectMode, d.selectMode).toInt();
    selectDistance = map.value(kSelectDistance, d.selectDistance).toDouble();
    gridCellAttribute = map.value(kAttribute, d.gridCellAttribute).toInt();
    includeInterpolated = map.value(kInterpolated, d.includeInterpolated).toBool();
    gridCellSize = map.value(kCellSize, d.gridCellSize).toDouble();
    invertSign = map.value(kInvertSign, d.invertSign).toBool();
    labelHeightMode = map.value(kHeightMode, d.labelHeightMode).toInt();
    labelHeight = map.value(kHeight, d.labelHeight).toDouble();
    labelDecimals = map.value(kDecimals, d.labelDecimals).toInt();
    labelColor = map.value(kColor, d.labelColor).value<QColor>();
}

QVariantMap SoundingsGeneratorOptions::toVariantMap() const
{
    return { { kSelectMode, selectMode }, { kSelectDistance, selectDistance },
        { kAttribute, gridCellAttribute }, { kInterpolated, includeInterpolated },
        { kCellSize, gridCellSize }, { kInvertSign, invertSign }, { kHeightMode, labelHeightMode },
        { kHeight, labelHeight }, { kDecimals, labelDecimals }, { kColor, labelColor } };
}

} // namespace Tvl::Grid
