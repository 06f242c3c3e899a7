#pragma once

#include "sbe/TileRenderer.h"
#include "sbe/sChannelVP.h"

#include <QColor>

class QImage;

namespace Tvl::Drelm {

struct SbeChannel;
struct TileDef;

// Paints a tile of the editor through the channel's colour map with the shared echogram
// renderer: samples below the colour range are transparent, above it the map's top colour.
class SbeTileRenderer
{
public:
    SbeTileRenderer(const SbeChannel &channel, const Sbe::sChannelVP &entry, const QColor &background,
        int axisKind);

    // False, the image untouched or null, when the tile has no width or height or no image
    // of its size can be made.
    bool render(QImage &image, const TileDef &tile, double low, double high) const;

private:
    const SbeChannel &m_channel;
    int m_axisKind = 0;
    Sbe::TraceChannel m_noTraces; // the shared renderer's channel; tiles bring their own traces
    Sbe::TileRenderer m_renderer;
};

} // namespace Tvl::Drelm
