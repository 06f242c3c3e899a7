/*
 * Translates an editor tile into the shared renderer's tile and lets that paint it. The soundings
 * are turned into trace records for the duration of one call.
 */
#include "SbeTileRenderer.h"

#include "SbeChannel.h"
#include "TileDef.h"

#include <QImage>

#include <deque>

namespace Tvl::Drelm {

// The channel is held by reference and must outlive the renderer.
SbeTileRenderer::SbeTileRenderer(
    const SbeChannel &channel, const Sbe::sChannelVP &entry, const QColor &background, int axisKind)
    : m_channel(channel)
    , m_axisKind(axisKind)
    , m_renderer(m_noTraces, entry, background, 0)
{ }

bool SbeTileRenderer::render(QImage &image, const TileDef &tile, double low, double high) const
{
    if (tile.pixelWidth() <= 0)
        return false;
    // The tile's elements point at these records. A deque keeps their addresses when it grows at
    // the end; a vector could move them.
    std::deque<Sbe::TraceRecord> records;
    Sbe::TileDef shared;
    shared.channelId = m_channel.id;
    shared.firstIndex = tile.firstIndex;
    shared.lastIndex = tile.lastIndex;
    shared.sequenceNumber = tile.tileNumber;
    shared.minSpacing = tile.minStep;
    shared.zMin = tile.zLow;
    shared.zMax = tile.zHigh;
    for (const TileColumn &column : tile.columns) {
        records.push_back(column.sounding->traceRecord(m_axisKind));
        shared.elements.push_back({ &records.back(), column.rect });
    }
    return m_renderer.renderTile(image, shared, low, high);
}

} // namespace Tvl::Drelm
