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
