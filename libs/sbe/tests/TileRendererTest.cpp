#include "sbe/TileRenderer.h"

#include "data/raw/RawDataSbp.h"
#include "data/results/PingResult.h"
#include "view/colormaps/ColorMapBuffer.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace Tvl::Sbe;

namespace {

// A vertical ping at x with a trace of n samples, all of value v.
TraceRecord trace(double x, int n, float v = 1.0f, int startSample = 0)
{
    TraceRecord r;
    r.ping = std::make_shared<Tvl::Data::PingResult>();
    r.ping->tdHeight = 0.0;
    Tvl::Data::PingBeam beam;
    beam.height = -20.0;
    r.ping->beams.push_back(beam);
    r.ping->updateBeamsFromHeader();
    auto sbp = std::make_shared<Tvl::Data::RawDataSbp>();
    sbp->setSampleFrequency(10000.0);
    sbp->setSoundVelocity(1500.0);
    sbp->setStartSample(startSample);
    sbp->samples().assign(size_t(n), v);
    r.trace = sbp;
    r.x0 = x;
    return r;
}

sChannelVP greyMap()
{
    sChannelVP vp;
    vp.mappingStart = 0.0;
    vp.mappingEnd = 100.0;
    vp.mappingGradient.setColorStopAt(0.0, Qt::black);
    vp.mappingGradient.setColorStopAt(1.0, Qt::white);
    return vp;
}

} // namespace

TEST(TraceRecord, ExtentAndOffsetOfAVerticalTrace)
{
    // 1000 samples at 10 kHz and 1500 m/s reach 75 m; sample 999 starts at 74.925 m.
    const TraceRecord r = trace(0.0, 1000);
    EXPECT_DOUBLE_EQ(r.verticalFactor(), 1.0);
    const auto [lo, hi] = r.verticalExtent(0.0);
    EXPECT_DOUBLE_EQ(hi, 0.0);
    EXPECT_DOUBLE_EQ(lo, -75.0);
    EXPECT_DOUBLE_EQ(trace(0.0, 1000, 1.0f, 999).firstSampleOffset(0.0), 74.925);
    EXPECT_DOUBLE_EQ(trace(0.0, 1000, 1.0f, 100).firstSampleOffset(1000.0), 5.0);
    EXPECT_DOUBLE_EQ(r.xPosition(0), 0.0);
    EXPECT_DOUBLE_EQ(r.xPosition(7), 0.0);
}

TEST(TileRenderer, TilesSplitAtWidthAndStartDepth)
{
    TraceChannel channel;
    channel.systemId = 9;
    channel.traces.push_back(trace(0.0, 100));
    TileRenderer one(channel, greyMap(), Qt::white, 0);
    EXPECT_TRUE(one.buildTiles(50, -1, -1).empty());

    for (int i = 1; i < 80; ++i)
        channel.traces.push_back(trace(double(i), 100));
    // A first sample 0.75 m deeper starts a tile of its own.
    channel.traces.push_back(trace(80.0, 100, 1.0f, 10));
    channel.traces.push_back(trace(81.0, 100, 1.0f, 10));
    TileRenderer renderer(channel, greyMap(), Qt::white, 0);
    const auto tiles = renderer.buildTiles(50, -1, -1);
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[0]->channelId, 9);
    EXPECT_EQ(tiles[0]->firstIndex, 0);
    // The boundary trace closes one tile and opens the next.
    EXPECT_EQ(tiles[1]->firstIndex, tiles[0]->lastIndex);
    EXPECT_EQ(tiles[2]->firstIndex, 80);
    EXPECT_EQ(tiles[2]->lastIndex, 81);
    EXPECT_DOUBLE_EQ(tiles[0]->minSpacing, 1.0);
}

TEST(TileRenderer, TallTracesAreCappedAndEqualBoundsAreTransparent)
{
    TraceChannel channel;
    for (int i = 0; i < 3; ++i)
        channel.traces.push_back(trace(double(i), 8000, 5.0f));
    TileRenderer renderer(channel, greyMap(), Qt::white, 0);
    const auto tiles = renderer.buildTiles(50, -1, -1);
    ASSERT_EQ(tiles.size(), 1u);
    QImage image;
    ASSERT_TRUE(renderer.renderTile(image, *tiles[0], 5.0, 5.0));
    EXPECT_EQ(image.height(), 6000);
    EXPECT_EQ(image.width(), 3);
    EXPECT_EQ(qAlpha(image.pixel(1, 3000)), 0);
    // Row 0 is the truncated top: no sample colours it, the background stays.
    EXPECT_EQ(image.pixel(1, 0), QColor(Qt::white).rgba());

    ASSERT_TRUE(renderer.renderTile(image, *tiles[0], 0.0, 5.0));
    EXPECT_EQ(qAlpha(image.pixel(1, 3000)), 255);
}

TEST(TileRenderer, ColourIndexAtTheEnds)
{
    TraceChannel channel;
    channel.traces.push_back(trace(0.0, 4));
    channel.traces.push_back(trace(1.0, 4));
    float *s = const_cast<float *>(channel.traces[0].samples());
    s[0] = 0.0f, s[1] = 0.0f, s[2] = -1.0f, s[3] = 10.0f;
    std::copy(s, s + 4, const_cast<float *>(channel.traces[1].samples()));
    TileRenderer renderer(channel, greyMap(), Qt::red, 0);
    const auto tiles = renderer.buildTiles(50, -1, -1);
    ASSERT_EQ(tiles.size(), 1u);
    QImage image;
    ASSERT_TRUE(renderer.renderTile(image, *tiles[0], 0.0, 10.0));
    ASSERT_EQ(image.height(), 4);
    const auto &table = renderer.colorTable().table;
    // Rows 1, 2, 3 take samples 1, 2, 3: lo, below lo, and hi (the overflow, white).
    EXPECT_EQ(image.pixel(0, 1), table.front());
    EXPECT_EQ(qAlpha(image.pixel(0, 2)), 0);
    EXPECT_EQ(image.pixel(0, 3), QColor(Qt::white).rgba());
}

TEST(TileRenderer, AWideGapGivesABoundedImage)
{
    TraceChannel channel;
    channel.traces.push_back(trace(0.0, 10));
    channel.traces.push_back(trace(0.0, 10));
    channel.traces.push_back(trace(1.0e6, 10));
    TileRenderer renderer(channel, greyMap(), Qt::white, 0);
    const auto tiles = renderer.buildTiles(50, -1, -1);
    ASSERT_FALSE(tiles.empty());
    EXPECT_DOUBLE_EQ(tiles[0]->minSpacing, 0.01);
    EXPECT_GT(tiles.back()->widthInPixels(), TileRenderer::maxImageWidth);
    QImage image;
    ASSERT_TRUE(renderer.renderTile(image, *tiles.back(), 0.0, 1.0));
    EXPECT_EQ(image.width(), TileRenderer::maxImageWidth);
}
