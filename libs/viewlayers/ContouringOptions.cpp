/*
 * Converts contouring options to and from a variant map, with the level list stored as one text
 * value. Reading starts from a reset, so nothing of the previous options survives, and writing
 * uses the same keys, so the two directions have to change together.
 */
#include "viewlayers/ContouringOptions.h"

#include "util/ListText.h"

namespace Tvl::ViewLayers {

namespace {
const QString kCellAttribute = QStringLiteral("CellAttribute");
const QString kCellSize = QStringLiteral("CellSize");
const QString kBase = QStringLiteral("Base");
const QString kFixedInterval = QStringLiteral("FixedInterval");
const QString kIgnoreSmall = QStringLiteral("IgnoreSmallContours");
const QString kMinDimension = QStringLiteral("MinContourDimension");
const QString kLevels = QStringLiteral("Levels");
constexpr int kLevelDecimals = 5;
} // namespace

void resetContouringOptions(ContouringOptions &options)
{
    options = ContouringOptions();
}

QString contourLevelsText(const QVector<double> &levels)
{
    // Digits beyond the fifth decimal do not survive a write followed by a read.
    return Util::doubleListToText(levels, kLevelDecimals);
}

QVector<double> contourLevelsFromText(const QString &text)
{
    return Util::textToDoubleList(text);
}

bool readContouringOptions(ContouringOptions &options, const QVariantMap &map)
{
    resetContouringOptions(options);
    // "Base" marks a map that holds contouring options. A map with only "CellSize" 20 returns
    // false and leaves the size at 10.
    if (!map.contains(kBase))
        return false;
    // A missing key keeps the default set by the reset, but a number that is present and cannot be
    // converted becomes 0.
    options.cellAttribute = map.value(kCellAttribute, options.cellAttribute).toInt();
    options.cellSize = map.value(kCellSize, options.cellSize).toDouble();
    options.base = map.value(kBase, options.base).toDouble();
    options.fixedInterval = map.value(kFixedInterval, options.fixedInterval).toDouble();
    options.ignoreSmallContours = map.value(kIgnoreSmall, options.ignoreSmallContours).toBool();
    options.minContourDimension = map.value(kMinDimension, options.minContourDimension).toDouble();
    options.levels = contourLevelsFromText(map.value(kLevels).toString());
    return true;
}

QVariantMap writeContouringOptions(const ContouringOptions &options)
{
    return { { kCellAttribute, options.cellAttribute }, { kCellSize, options.cellSize }, { kBase, options.base },
        { kFixedInterval, options.fixedInterval }, { kMinDimension, options.minContourDimension },
        { kIgnoreSmall, options.ignoreSmallContours }, { kLevels, contourLevelsText(options.levels) } };
}

} // namespace Tvl::ViewLayers
