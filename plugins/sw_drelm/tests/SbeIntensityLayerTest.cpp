#include "SbeChannelMap.h"
#include "SbeIntensityLayer.h"

#include "data/raw/RawDataSbp.h"
#include "data/results/PingResult.h"

#include <gtest/gtest.h>

using namespace Tvl;
using namespace Tvl::Drelm;

namespace {

SbeSounding traced(double time)
{
    auto ping = std::make_shared<Data::PingResult>();
    ping->time = time;
    Data::PingBeam beam;
    beam.height = -10.0;
    ping->beams.push_back(beam);
    auto trace = std::make_shared<Data::RawDataSbp>(1, 0);
    trace->samples() = { 0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f };
    trace->setSampleFrequency(1000.0);
    trace->setSoundVelocity(1500.0);
    SbeSounding s;
    s.ping = ping;
    s.trace = trace;
    return s;
}

class SbeIntensityLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int id : { 4, 9 }) {
            SbeChannel &channel = m_store.channels[id];
            channel.id = id;
            channel.soundVelocity = 1500.0;
            for (int i = 0; i < 10; ++i)
                channel.soundings.push_back(traced(100.0 + i));
        }
        m_properties.channels[0].systemId = 4;
        m_properties.channels[1].systemId = 9;
        m_properties.channels[1].transparency = 40;
        m_layer.setStore(&m_store);
    }
    int tileCount() const { return m_layer.tiles().levels[0].count(); }

    SbeChannelMap m_store;
    sSbeViewProperties m_properties;
    SbeIntensityLayer m_layer;
};

} // namespace

TEST_F(SbeIntensityLayerTest, EveryShownChannelGetsItsRenderedTiles)
{
    m_layer.setViewProperties(m_properties);
    m_layer.refresh();
    ASSERT_EQ(tileCount(), 2);
    const Util::Tile_Ptr first = m_layer.tiles().levels[0].tile(0, 0);
    const Util::Tile_Ptr second = m_layer.tiles().levels[0].tile(0, 1);
    ASSERT_TRUE(first && second);
    // 10 pings a second apart: from 99.5 to 109, one pixel per second.
    EXPECT_EQ(first->image.size(), QSize(10, 6));
    EXPECT_EQ(first->image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_DOUBLE_EQ(first->opacity, 1.0);
    EXPECT_DOUBLE_EQ(second->opacity, 0.6);
    EXPECT_EQ(m_layer.tiles().flag, 1);
    EXPECT_DOUBLE_EQ(m_layer.intensityHigh(), 5.0);

    m_layer.clear();
    EXPECT_EQ(tileCount(), 0);
}

TEST_F(SbeIntensityLayerTest, HiddenTracesAndAnUnassignedFirstEntryShowNothing)
{
    m_properties.channels[0].showTrace = false;
    m_layer.setViewProperties(m_properties);
    m_layer.rebuildTiles();
    EXPECT_EQ(tileCount(), 1); // channel 9 only

    for (Sbe::sChannelVP &entry : m_properties.channels)
        entry.showTrace = false;
    m_layer.setViewProperties(m_properties);
    m_layer.rebuildTiles();
    EXPECT_EQ(tileCount(), 0);

    m_properties.channels[0].showTrace = true;
    m_properties.channels[0].systemId = 0;
    m_properties.channels[1].showTrace = true;
    m_layer.setViewProperties(m_properties);
    m_layer.rebuildTiles();
    EXPECT_EQ(tileCount(), 0);
}

// Eleven soundings 1 m apart along the file line, trace i holding the value i, painted black
// (0) to red 250 (10): every pixel column reads the trace whose band it lies in, on a line
// whose chainage rises and on one sailed the other way. Rising: the columns run from -0.5 to
// 10, 10.5 / 1 + 0.5 = 11 pixels mapped onto 0 ... 10, reading 1 2 ... 10 10. Falling: from 9.5
// down to 0 (the step before the first sounding is still subtracted), 9.5 + 0.5 = 10 pixels
// whose left edge is the smallest chainage, reading 10 9 ... 1.
TEST(SbeIntensityLayerAxisTest, EveryPixelColumnShowsItsTraceWhicheverWayTheAxisRuns)
{
    struct Case
    {
        const char *name;
        double first;
        double step;
        double left;
        double right;
        std::vector<int> reading;
    };
    const Case cases[] = {
        { "rising", 0.0, 1.0, -0.5, 10.0, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10 } },
        { "falling", 10.0, -1.0, 0.0, 9.5, { 10, 9, 8, 7, 6, 5, 4, 3, 2, 1 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SbeChannelMap store;
        SbeChannel &channel = store.channels[4];
        channel.id = 4;
        channel.soundVelocity = 1500.0;
        for (int i = 0; i <= 10; ++i) {
            SbeSounding s = traced(100.0 + i);
            s.trace->samples().assign(4, float(i));
            s.fileLineChainage = c.first + c.step * i;
            channel.soundings.push_back(s);
        }
        sSbeViewProperties properties;
        properties.dolMethod = 3; // file-line chainage
        properties.channels[0].systemId = 4;
        properties.channels[0].mappingStart = 0.0;
        properties.channels[0].mappingEnd = 100.0;
        properties.channels[0].mappingGradient.stops.clear();
        properties.channels[0].mappingGradient.setColorStopAt(0.0, Qt::black);
        properties.channels[0].mappingGradient.setColorStopAt(1.0, QColor(250, 0, 0));
        SbeIntensityLayer layer;
        layer.setStore(&store);
        layer.setViewProperties(properties);
        layer.setIntensityRange(0.0, 10.0);
        layer.refresh();

        const Util::Tile_Ptr tile = layer.tiles().levels[0].tile(0, 0);
        ASSERT_TRUE(tile);
        const QImage &image = tile->image;
        ASSERT_EQ(image.width(), int(c.reading.size()));
        const Math::Rect2D ground = tile->viewPort.area().boundingRect();
        EXPECT_NEAR(ground.left, c.left, 1e-9);
        EXPECT_NEAR(ground.right, c.right, 1e-9);
        std::vector<int> reading;
        for (int x = 0; x < image.width(); ++x)
            reading.push_back(qRound(image.pixelColor(x, image.height() - 1).red() / 25.0));
        EXPECT_EQ(reading, c.reading);
    }
}
