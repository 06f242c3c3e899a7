/*
 * Converts the track drawing settings to and from a variant map with fixed keys. The key for
 * disabled tracks also decides whether a map is read at all; other keys may be missing singly and
 * then leave their defaults.
 */
#include "viewlayers/TrackLayerSettings.h"

namespace Tvl::ViewLayers {

namespace {
const QString kDrawDisabled = QStringLiteral("DrawDisabledTracks");
const QString kDrawArrows = QStringLiteral("DrawDirectionArrows");
const QString kColor = QStringLiteral("TrackColor");
const QString kWidth = QStringLiteral("TrackPenWidth");
const QString kSelectedWidth = QStringLiteral("SelectedTrackPenWidth");
} // namespace

bool TrackLayerSettings::fromVariantMap(const QVariantMap &map)
{
    *this = TrackLayerSettings();
    if (!map.contains(kDrawDisabled))
        return false;
    drawDisabledTracks = map.value(kDrawDisabled, drawDisabledTracks).toBool();
    drawDirectionArrows = map.value(kDrawArrows, drawDirectionArrows).toBool();
    trackColor = map.value(kColor, trackColor).value<QColor>();
    // Has no key of its own, so it must be set again whenever trackColor is read.
    selectedTrackColor = trackColor;
    trackPenWidth = map.value(kWidth, trackPenWidth).toInt();
    // A missing key leaves the width at 3, but a value that cannot be converted to a number gives
    // 0.
    selectedTrackPenWidth = map.value(kSelectedWidth, selectedTrackPenWidth).toInt();
    return true;
}

QVariantMap TrackLayerSettings::toVariantMap() const
{
    return { { kDrawDisabled, drawDisabledTracks }, { kDrawArrows, drawDirectionArrows }, { kColor, trackColor },
        { kWidth, trackPenWidth }, { kSelectedWidth, selectedTrackPenWidth } };
}

} // namespace Tvl::ViewLayers
