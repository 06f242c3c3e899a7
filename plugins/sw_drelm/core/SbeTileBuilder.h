#pragma once

#include "TileDef.h"

#include <memory>
#include <vector>

namespace Tvl::Drelm {

struct SbeChannel;

// Cuts a channel's traced soundings into tiles along the axis of the given kind.
class SbeTileBuilder
{
public:
    static constexpr int defaultMaxWidth = 512;

    // A tile is closed before a column would make it wider than maxWidth pixels, and when the
    // first-sample range jumps by more than 0.5 m; the last sounding always joins the last
    // tile. Fewer than two soundings give no tiles.
    static std::vector<std::shared_ptr<TileDef>> buildTileDefs(
        const SbeChannel &channel, double soundVelocity, int axisKind, int maxWidth = defaultMaxWidth);
};

} // namespace Tvl::Drelm
