#pragma once

#include <QColor>
#include <QVariantMap>

namespace Tvl::ViewLayers {

// How the track layer draws the project's tracks and the selected one.
struct TrackLayerSettings
{
    bool drawDisabledTracks = true;
    bool drawDirectionArrows = true;
    QColor trackColor = Qt::black;
    // Not stored: always the track colour.
    QColor selectedTrackColor = Qt::black;
    int trackPenWidth = 0;
    int selectedTrackPenWidth = 3;

    // Resets first; false, keeping the defaults, without "DrawDisabledTracks".
    bool fromVariantMap(const QVariantMap &map);
    QVariantMap toVariantMap() const;
};

} // namespace Tvl::ViewLayers
