/*
 * Converts the chart display choices to and from a variant map, using one set of key constants for
 * both directions. The shallow depth key doubles as the sign that a map holds chart settings at
 * all.
 */
#include "viewlayers/enc/EncDisplaySettings.h"

namespace Tvl::Enc {

namespace {
// These strings are the names under which the values are kept; renaming one makes maps written
// earlier lose that value.
const QString ColorSchemeKey = QStringLiteral("ColorScheme");
const QString ShallowKey = QStringLiteral("MsShallowDepth");
const QString SafetyKey = QStringLiteral("MsSafetyDepth");
const QString DeepKey = QStringLiteral("MsDeepDepth");
const QString ContoursKey = QStringLiteral("MsDrawDepthContours");
const QString SoundingsKey = QStringLiteral("MsDrawSoundings");
const QString NoDataKey = QStringLiteral("DrawTransparentNoData");
const QString GraphicsKey = QStringLiteral("MsGraphicsStyle");
const QString BoundaryKey = QStringLiteral("MsBoundaryStyle");
const QString HashKey = QStringLiteral("EncFolderHash");
} // namespace

void EncDisplaySettings::fromVariantMap(const QVariantMap &map)
{
    *this = EncDisplaySettings();
    // Past this test the fallbacks are no longer the struct's defaults: a map holding only a
    // shallow depth of 5 gives safety and deep depth 0, no soundings and both styles 0, with
    // colour scheme 1.
    if (!map.contains(ShallowKey))
        return;
    shallowDepth = map.value(ShallowKey, 0.0).toDouble();
    safetyDepth = map.value(SafetyKey, 0.0).toDouble();
    deepDepth = map.value(DeepKey, 0.0).toDouble();
    graphicsStyle = map.value(GraphicsKey, 0).toInt();
    boundaryStyle = map.value(BoundaryKey, 0).toInt();
    drawDepthContours = map.value(ContoursKey, false).toBool();
    drawSoundings = map.value(SoundingsKey, false).toBool();
    drawTransparentNoData = map.value(NoDataKey, false).toBool();
    colorScheme = map.value(ColorSchemeKey, 1).toInt();
    folderHash = map.value(HashKey, 0u).toUInt();
}

// Writes every field, the shallow depth included, so fromVariantMap accepts the result and
// restores all of them.
QVariantMap EncDisplaySettings::toVariantMap() const
{
    QVariantMap map;
    map[ColorSchemeKey] = colorScheme;
    map[ShallowKey] = shallowDepth;
    map[SafetyKey] = safetyDepth;
    map[DeepKey] = deepDepth;
    map[ContoursKey] = drawDepthContours;
    map[SoundingsKey] = drawSoundings;
    map[NoDataKey] = drawTransparentNoData;
    map[GraphicsKey] = graphicsStyle;
    map[BoundaryKey] = boundaryStyle;
    map[HashKey] = folderHash;
    return map;
}

} // namespace Tvl::Enc
