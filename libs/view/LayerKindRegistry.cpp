/*
 * Maps layer kind numbers to display names and to the default settings of new layers. A layer is
 * registered by handing over a sample, whose settings supply both the kind number and the
 * defaults, while the name comes from kindText. The free functions at the end work on the one
 * shared instance.
 */
#include "view/LayerKindRegistry.h"

#include "view/TvlPlotLayer.h"

namespace Tvl::View {

QString kindText(int kind)
{
    switch (kind) {
    case LayerKindUnknown:
        return QStringLiteral("Unknown");
    case LayerKindGrid:
        return QStringLiteral("Grid");
    case LayerKindGeoTiff:
        return QStringLiteral("GeoTiff");
    case LayerKindCad:
        return QStringLiteral("Cad");
    case LayerKindGeoLocators:
        return QStringLiteral("Geo Locators");
    case LayerKindChartFeatures:
        return QStringLiteral("Chart Features");
    case LayerKindMapService:
        return QStringLiteral("Map Service");
    case LayerKindLinePlanning:
        return QStringLiteral("Line Planning");
    case LayerKindS57Enc:
        return QStringLiteral("S-57 ENC");
    case LayerKindSoundings:
        return QStringLiteral("Soundings");
    case LayerKindContours:
        return QStringLiteral("Contours");
    case LayerKindTargets:
        return QStringLiteral("Targets (AIS)");
    case LayerKindTracks:
        return QStringLiteral("Tracks");
    // A kind outside the enum can still be registered and then has this text as its name.
    default:
        return QStringLiteral("???");
    }
}

LayerKindRegistry &LayerKindRegistry::instance()
{
    // Built on the first call, so it is ready however early a layer registers.
    static LayerKindRegistry registry;
    return registry;
}

void LayerKindRegistry::registerLayer(const TvlPlotLayer &layer)
{
    // The entry keeps its own copy, so the layer need not outlive the call.
    LayerSettings copy = layer.getLayerSettings();
    if (contains(copy.Type))
        return;
    m_entries.emplace(copy.Type, Entry { kindText(copy.Type), copy });
}

bool LayerKindRegistry::contains(int kind) const
{
    return m_entries.find(kind) != m_entries.end();
}

QString LayerKindRegistry::name(int kind) const
{
    // Unlike operator[], find adds no entry, so asking for a name does not make a kind count as
    // registered.
    const auto it = m_entries.find(kind);
    return it == m_entries.end() ? QString() : it->second.name;
}

LayerSettings LayerKindRegistry::defaults(int kind) const
{
    const auto it = m_entries.find(kind);
    return it == m_entries.end() ? LayerSettings() : it->second.defaults;
}

void registerLayerKind(const TvlPlotLayer &layer)
{
    LayerKindRegistry::instance().registerLayer(layer);
}

QString layerKindName(int kind)
{
    return LayerKindRegistry::instance().name(kind);
}

} // namespace Tvl::View
