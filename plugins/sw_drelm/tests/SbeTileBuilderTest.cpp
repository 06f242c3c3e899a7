#include "SbeChannel.h"
#include "SbeTileBuilder.h"
#include "SbeTileRenderer.h"

#include "data/raw/RawDataSbp.h"
#include "data/results/PingResult.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace Tvl;
using namespace Tvl::Drelm;

namespace {

// A vertical ping at the time with its beam 10 m down and, when asked, a 1000 Hz trace of
// four samples: 1500 m/s makes it reach from 0 down to 4 / 2000 x 1500 = 3 m below.
SbeSounding sounding(double time, bool traced, int startSample = 0,
    std::vector<float> samples = { 0.0f, -100.0f, 100.0f, 0.5f })
{
    auto ping = std::make_shared<Data::PingResult>();
    ping->time = time;
    Data::PingBeam beam;
    beam.height = -10.0;
    ping->beams.push_back(beam);
    ping->updateBeamsFromHeader();
    SbeSounding s;
    s.ping = ping;
    if (traced) {
        auto trace = std::make_shared<Data::RawDataSbp>(1, 0);
        trace->samples() = std::move(samples);
        trace->setSampleFrequency(1000.0);
        trace->setStartSample(startSample);
        trace->setSoundVelocity(1500.0);
        s.trace = trace;
    }
    return s;
}

SbeChannel channelAt(const std::vector<double> &times, bool traced = true)
{
    SbeChannel channel;
    channel.id = 4;
    for (double t : times)
        channel.soundings.push_back(sounding(t, traced));
    return channel;
}

std::vector<std::shared_ptr<TileDef>> tilesOf(const SbeChannel &channel, int maxWidth = 512)
{
    return SbeTileBuilder::buildTileDefs(channel, 0.0, AxisKind::Time, maxWidth);
}

} // namespace

TEST(SbeTileBuilderTest, TwoSoundingsMakeOneTileOfTwoColumns)
{
    EXPECT_TRUE(tilesOf(channelAt({ 5.0 })).empty());
    const SbeChannel channel = channelAt({ 0.0, 1.0 });
    const auto tiles = tilesOf(channel);
    ASSERT_EQ(tiles.size(), 1u);
    const TileDef &tile = *tiles[0];
    EXPECT_EQ(tile.channelId, 4);
    ASSERT_EQ(tile.columns.size(), 2u);
    EXPECT_EQ(tile.firstIndex, 0);
    EXPECT_EQ(tile.lastIndex, 1);
    // prevX starts one step before: the first column reaches from -0.5 to the next sounding.
    EXPECT_DOUBLE_EQ(tile.columns[0].rect.left, -0.5);
    EXPECT_DOUBLE_EQ(tile.columns[0].rect.right, 1.0);
    EXPECT_DOUBLE_EQ(tile.columns[1].rect.left, 0.5);
    EXPECT_DOUBLE_EQ(tile.columns[1].rect.right, 1.0);
    EXPECT_DOUBLE_EQ(tile.minStep, 1.0);
    EXPECT_DOUBLE_EQ(tile.zHigh, 0.0);
    EXPECT_DOUBLE_EQ(tile.zLow, -3.0);
    EXPECT_EQ(tile.pixelWidth(), 2); // 1.5 / 1 + 0.5
    EXPECT_EQ(tile.pixelHeight(), 4);
}

TEST(SbeTileBuilderTest, EqualAxisValuesGiveTheSmallestStep)
{
    const auto tiles = tilesOf(channelAt({ 3.0, 3.0, 3.0 }));
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_DOUBLE_EQ(tiles[0]->minStep, 0.01);
}

TEST(SbeTileBuilderTest, AnUntracedSoundingBreaksNoTileButMovesThePreviousPosition)
{
    SbeChannel channel = channelAt({ 0.0, 1.0, 2.0, 3.0 });
    channel.soundings[1].trace.reset();
    const auto tiles = tilesOf(channel);
    ASSERT_EQ(tiles.size(), 1u);
    ASSERT_EQ(tiles[0]->columns.size(), 3u);
    EXPECT_DOUBLE_EQ(tiles[0]->columns[1].rect.left, 1.5); // between 1 (untraced) and 2
    EXPECT_DOUBLE_EQ(tiles[0]->minStep, 1.0);
}

TEST(SbeTileBuilderTest, AJumpOfTheFirstSampleRangeStartsANewTile)
{
    SbeChannel channel = channelAt({ 0.0, 1.0 });
    channel.soundings.push_back(sounding(2.0, true, 1)); // 0.75 m further down: a new tile
    channel.soundings.push_back(sounding(3.0, true, 1));
    const auto tiles = tilesOf(channel);
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0]->lastIndex, 1);
    EXPECT_EQ(tiles[1]->firstIndex, 2);
}

TEST(SbeTileBuilderTest, TilesStayWithinTheWidthEvenAcrossALongPause)
{
    // 10 pings a second, a pause of an hour, 10 pings a second again.
    std::vector<double> times;
    for (int i = 0; i < 3000; ++i)
        times.push_back(i * 0.1);
    for (int i = 0; i < 3000; ++i)
        times.push_back(3600.0 + 300.0 + i * 0.1);
    const SbeChannel channel = channelAt(times);
    const auto tiles = tilesOf(channel);
    size_t columns = 0;
    for (const auto &tile : tiles) {
        columns += tile->columns.size();
        EXPECT_LE(tile->pixelWidth(), 513) << tile->firstIndex;
    }
    EXPECT_EQ(columns, times.size());
    EXPECT_GE(tiles.size(), 12u);
}

TEST(SbeTileRendererTest, SamplesBelowTheRangeAreTransparentAndTheTopRowKeepsTheBackground)
{
    const SbeChannel channel = channelAt({ 0.0, 1.0 });
    const auto tiles = tilesOf(channel);
    ASSERT_EQ(tiles.size(), 1u);
    Sbe::sChannelVP entry;
    entry.mappingStart = 0.0;
    entry.mappingEnd = 100.0;
    entry.mappingGradient.stops.clear();
    entry.mappingGradient.setColorStopAt(0.0, Qt::black);
    entry.mappingGradient.setColorStopAt(1.0, QColor(255, 0, 0));
    const SbeTileRenderer renderer(channel, entry, Qt::gray, AxisKind::Time);
    QImage image;
    ASSERT_TRUE(renderer.render(image, *tiles[0], 0.0, 1.0));
    ASSERT_EQ(image.size(), QSize(2, 4));
    EXPECT_EQ(image.pixelColor(1, 0), QColor(Qt::gray)); // sample 0 is not painted
    EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0); // -100: below the range
    EXPECT_EQ(image.pixelColor(1, 2), QColor(255, 0, 0)); // 100: the top stop's colour

    // A tile of one column has no width: nothing is rendered.
    TileDef single = *tiles[0];
    single.columns.resize(1);
    QImage untouched;
    EXPECT_FALSE(renderer.render(untouched, single, 0.0, 1.0));
    EXPECT_TRUE(untouched.isNull());
}
