#include "displays/echosounder/ESContent.h"
#include "displays/echosounder/ESWidgetWorker.h"

#include "acquisition/items/Message_ParsedData.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataSbp.h"
#include "data/results/PingResult.h"

#include <gtest/gtest.h>

using namespace Display;
using Tvl::OrvixShared::OrvixMessage;

namespace {

constexpr int sbes = 3;

OrvixMessage parsed(const std::shared_ptr<Tvl::Data::IRawData> &raw, double t)
{
    raw->getSource().first = sbes;
    raw->setDecodedTime(t);
    return OrvixMessage(0, std::make_shared<Tvl::OrvixShared::Message_ParsedData>(raw));
}

OrvixMessage sounding(double t)
{
    auto raw = std::make_shared<Tvl::Data::RawDataSbe>();
    return parsed(raw, t);
}

OrvixMessage trace(double t, int samples = 100)
{
    auto raw = std::make_shared<Tvl::Data::RawDataSbp>(sbes, 0);
    raw->setSampleFrequency(10000.0);
    raw->setSoundVelocity(1500.0);
    raw->samples().assign(size_t(samples), float(t - 1000.0));
    return parsed(raw, t);
}

OrvixMessage ping(double t, int beams = 1)
{
    auto p = std::make_shared<Tvl::Data::PingResult>();
    p->systemId = sbes;
    p->time = t;
    for (int i = 0; i < beams; ++i) {
        Tvl::Data::PingBeam beam;
        beam.height = -10.0 - 0.01 * (t - 1000.0);
        p->beams.push_back(beam);
    }
    p->updateBeamsFromHeader();
    return OrvixMessage(0, p);
}

sESSettings settings()
{
    sESSettings s;
    s.SbeSystem1 = sbes;
    s.view.channels[0].systemId = sbes;
    s.view.channels[0].mappingGradient.setColorStopAt(0.0, Qt::black);
    s.view.channels[0].mappingGradient.setColorStopAt(1.0, Qt::white);
    return s;
}

} // namespace

TEST(ESWidgetWorker, PairsPingsAndAnswersWithTilesAndSoundings)
{
    ESWidgetWorker worker(10000);
    worker.answer(false, settings());
    for (int i = 0; i < 10; ++i) {
        const double t = 1000.0 + i * 0.1;
        worker.receiveMessage(sounding(t));
        worker.receiveMessage(trace(t));
        worker.receiveMessage(ping(t + 0.01));
    }
    // A ping with two beams is never used; one newer than the newest trace waits.
    worker.receiveMessage(ping(1000.55, 2));
    worker.receiveMessage(ping(1005.0));
    const SbeChannelBuffer &buffer = worker.buffers().at(sbes);
    EXPECT_EQ(buffer.channel.traces.size(), 9u);
    EXPECT_EQ(buffer.pending.size(), 2u);

    const auto reply = worker.answer(false, settings());
    EXPECT_EQ(reply->soundings.size(), 9u);
    ASSERT_FALSE(reply->tiles.empty());
    const auto &tile = *reply->tiles.back();
    EXPECT_FALSE(tile.image.isNull());
    EXPECT_EQ(tile.x, 1);
    EXPECT_EQ(tile.y, sbes);
    EXPECT_DOUBLE_EQ(tile.value, buffer.channel.traces.back().x0);
    EXPECT_TRUE(reply->latestTrace1.ping != nullptr);
    // Nothing new: no tiles, no soundings.
    const auto again = worker.answer(false, settings());
    EXPECT_TRUE(again->tiles.empty());
    EXPECT_TRUE(again->soundings.empty());
}

TEST(ESWidgetWorker, AnOldPingClearsEverythingAndOtherSystemsAreIgnored)
{
    ESWidgetWorker worker(10000);
    worker.answer(false, settings());
    worker.receiveMessage(ping(2000.0));
    worker.receiveMessage(sounding(1000.0));
    worker.receiveMessage(ping(1998.9));
    const SbeChannelBuffer &buffer = worker.buffers().at(sbes);
    EXPECT_EQ(buffer.pending.size(), 1u);
    EXPECT_TRUE(buffer.soundingRing.empty());

    auto other = std::make_shared<Tvl::Data::PingResult>();
    other->systemId = 99;
    other->beams.resize(1);
    worker.receiveMessage(OrvixMessage(0, other));
    EXPECT_EQ(worker.buffers().count(99), 0u);
}

TEST(ESWidgetWorker, ATurnedOffChannelLosesItsBuffer)
{
    ESWidgetWorker worker(10000);
    worker.answer(false, settings());
    worker.receiveMessage(sounding(1000.0));
    EXPECT_EQ(worker.buffers().count(sbes), 1u);
    sESSettings off = settings();
    off.SbeSystem1 = 0;
    worker.answer(false, off);
    EXPECT_EQ(worker.buffers().count(sbes), 0u);
}

TEST(ESWidgetWorker, RecordsAreCappedWhateverTheTimeSpan)
{
    ESWidgetWorker worker(10000);
    sESSettings s = settings();
    s.TimeSpan = 99999;
    s.view.channels[0].showTrace = false;
    worker.answer(false, s);
    const size_t n = SbeChannelBuffer::maxRecords + 50;
    for (size_t i = 0; i < n; ++i) {
        const double t = 1000.0 + double(i) * 0.1;
        worker.receiveMessage(sounding(t));
        worker.receiveMessage(ping(t));
    }
    worker.answer(false, s);
    EXPECT_EQ(worker.buffers().at(sbes).channel.traces.size(), SbeChannelBuffer::maxRecords);
}
