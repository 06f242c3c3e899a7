#pragma once

#include "view/LayerSettings.h"

#include <QString>

#include <map>

namespace Tvl::View {

class TvlPlotLayer;

// Layer kinds, the Type of a layer's settings.
enum LayerKind : int32_t {
    LayerKindUnknown = 0,
    LayerKindGrid = 1,
    LayerKindGeoTiff = 2,
    LayerKindCad = 3,
    LayerKindGeoLocators = 4,
    LayerKindChartFeatures = 5,
    LayerKindMapService = 6,
    LayerKindLinePlanning = 7,
    LayerKindS57Enc = 8,
    LayerKindSoundings = 9,
    LayerKindContours = 10,
    LayerKindTargets = 11,
    LayerKindTracks = 12,
};

// The fixed display name of a kind; "???" for numbers it does not know.
QString kindText(int kind);

// The kinds that layers have registered, with the name and the default
// settings of a new layer of each. One per process, filled at run time
// from the GUI thread and never emptied; the first entry of a kind stays.
class LayerKindRegistry
{
public:
    struct Entry
    {
        QString name;
        LayerSettings defaults;
    };

    static LayerKindRegistry &instance();

    // Does nothing when the layer's kind is known already.
    void registerLayer(const TvlPlotLayer &layer);
    bool contains(int kind) const;
    // Empty when the kind is not registered.
    QString name(int kind) const;
    // Type-0 settings (visible, not read-only) when the kind is not registered.
    LayerSettings defaults(int kind) const;

private:
    LayerKindRegistry() = default;

    std::map<int, Entry> m_entries;
};

void registerLayerKind(const TvlPlotLayer &layer);
QString layerKindName(int kind);

} // namespace Tvl::View
