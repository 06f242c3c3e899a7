#pragma once

#include "sbe/TileDef.h"
#include "sbe/TraceRecord.h"
#include "sbe/sChannelVP.h"

#include <QColor>

#include <deque>
#include <memory>

class QImage;

namespace Tvl::View {
class ColorMapBuffer;
}

namespace Tvl::Sbe {

// The traces of one channel as the renderer reads them. A deque, so that elements of kept
// tiles keep pointing at their records while new ones are appended.
struct TraceChannel
{
    int systemId = 0;
    // 0: each trace's own.
    double soundVelocity = 0.0;
    std::deque<TraceRecord> traces;
};

// Cuts a channel's traces into tiles and paints them through the channel's colour map.
class TileRenderer
{
public:
    // Images are never wider or higher than these, whatever the spacing of the traces.
    static constexpr int maxImageWidth = 1024;
    static constexpr int maxImageHeight = 6000;

    TileRenderer(const TraceChannel &channel, const sChannelVP &settings,
        const QColor &background, int xAxisMode);

    // From startIndex (-1: the first trace) to endIndex (-1: the last).
    std::vector<std::shared_ptr<TileDef>> buildTiles(int maxWidth, int startIndex, int endIndex) const;
    // False, the image untouched, when the tile has no width or the image cannot be made.
    bool renderTile(QImage &image, const TileDef &tile, double minValue, double maxValue) const;

    const View::ColorMapBuffer &colorTable() const { return *m_table; }

private:
    const TraceChannel &m_channel;
    sChannelVP m_settings;
    std::shared_ptr<View::ColorMapBuffer> m_table;
    QColor m_background;
    int m_xAxisMode;
};

} // namespace Tvl::Sbe
