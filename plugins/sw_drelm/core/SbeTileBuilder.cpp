#include "SbeTileBuilder.h"

#include "SbeChannel.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Tvl::Drelm {

namespace {

constexpr double smallestStep = 0.01;
constexpr double sampleRangeJump = 0.5;

// The tile's width if a column reaching to right joined it with that step.
double widthWith(const TileDef &tile, double right, double step)
{
    if (tile.columns.empty() || step <= 0.0)
        return 0.0;
    return std::abs(right - tile.columns.front().rect.left) / step + 0.5;
}

} // namespace

std::vector<std::shared_ptr<TileDef>> SbeTileBuilder::buildTileDefs(
    const SbeChannel &channel, double soundVelocity, int axisKind, int maxWidth)
{
    std::vector<std::shared_ptr<TileDef>> tiles;
    const std::vector<SbeSounding> &soundings = channel.soundings;
    const size_t n = soundings.size();
    if (n < 2)
        return tiles;
    const auto x = [&](size_t i) { return soundings[i].axisValue(axisKind); };
    double prevX = x(0) - std::abs(x(1) - x(0));
    for (size_t i = 0; i < n; ++i) {
        const SbeSounding &sounding = soundings[i];
        if (!sounding.trace) {
            prevX = x(i);
            continue;
        }
        TileDef *tile = tiles.empty() ? nullptr : tiles.back().get();
        const bool last = i == n - 1;
        const double right = last ? x(i) : (x(i) + x(i + 1)) / 2.0;
        double step = DBL_MAX;
        if (tile != nullptr)
            step = std::min(tile->minStep, std::max(std::abs(x(i) - prevX), smallestStep));
        // The width is checked with this column and its step already in, and a column that
        // does not fit leaves the tile's step alone: a long pause between pings would
        // otherwise make one image of tens of thousands of pixels.
        const bool tooWide = tile != nullptr && widthWith(*tile, right, step) > maxWidth;
        if (tile != nullptr && (!tooWide || last))
            tile->minStep = step;
        const bool rangeJumps = tile != nullptr && !tile->columns.empty()
            && std::abs(sounding.firstSampleRange(soundVelocity)
                   - tile->columns.back().sounding->firstSampleRange(soundVelocity))
                > sampleRangeJump;
        if ((tile == nullptr || tooWide || rangeJumps) && !last) {
            tiles.push_back(std::make_shared<TileDef>());
            tile = tiles.back().get();
        }
        const auto [low, high] = sounding.verticalExtent(soundVelocity);
        if (tile != nullptr) {
            if (tile->columns.empty()) {
                tile->firstIndex = int(i);
                tile->zLow = low;
                tile->zHigh = high;
            } else {
                tile->zLow = std::min(tile->zLow, low);
                tile->zHigh = std::max(tile->zHigh, high);
            }
            tile->columns.push_back({ &sounding, Math::Rect2D((x(i) + prevX) / 2.0, high, right, low) });
            tile->lastIndex = int(i);
        }
        prevX = x(i);
    }
    for (const auto &tile : tiles) {
        for (size_t k = 0; k + 1 < tile->columns.size(); ++k)
            tile->columns[k].rect.right = tile->columns[k + 1].sounding->axisValue(axisKind);
        tile->channelId = channel.id;
    }
    return tiles;
}

} // namespace Tvl::Drelm
