#include "writers/BackgroundGridFeed.h"

#include "data/results/PingResult.h"
#include "grid/LayerCells.h"

#include <algorithm>
#include <utility>

namespace Tvl::MbeProc::SWShared {

BackgroundGridFeed::BackgroundGridFeed(Grid::LayerCells &depth, Grid::LayerCells *intensity)
    : m_depth(depth)
    , m_intensity(intensity)
{
    m_thread = std::thread([this] { run(); });
}

BackgroundGridFeed::~BackgroundGridFeed()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_work.notify_all();
    m_thread.join();
}

void BackgroundGridFeed::add(const Data::PingResult &ping)
{
    Soundings soundings;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_ready.size() >= Depth)
            m_space.wait(lock, [this] { return m_ready.size() <= Depth / 2; });
        if (!m_spare.empty()) {
            soundings = std::move(m_spare.back());
            m_spare.pop_back();
        }
    }
    // Free of the ping, which the caller takes back: the height the layer would take, without
    // the flag that adds the corrections, so that the beam made of it gives that height alone.
    // Field by field into place: a whole sounding made first and copied costs a stall on every
    // beam (its last eight bytes read back from two smaller writes).
    if (soundings.size() != ping.beams.size())
        soundings.resize(ping.beams.size());
    for (size_t i = 0; i < ping.beams.size(); ++i) {
        const Data::PingBeam &beam = ping.beams[i];
        Sounding &sounding = soundings[i];
        sounding.easting = beam.easting;
        sounding.northing = beam.northing;
        sounding.height = Data::getBeamZ(beam);
        sounding.time = beam.time;
        sounding.intensity = beam.intensity;
        sounding.flags = quint8(beam.flags & ~Data::PingResult::BeamFlagApplyCorrection);
    }
    bool wasEmpty = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        wasEmpty = m_ready.empty();
        m_ready.push_back(std::move(soundings));
    }
    // The thread waits only on an empty queue.
    if (wasEmpty)
        m_work.notify_one();
}

void BackgroundGridFeed::wait() const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_ready.empty() && !m_busy; });
}

void BackgroundGridFeed::run()
{
    m_beams.resize(Chunk);
    Soundings soundings;
    for (;;) {
        bool drained = false;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_busy = false;
            if (soundings.capacity() != 0)
                m_spare.push_back(std::move(soundings));
            if (m_ready.empty()) {
                m_idle.notify_all();
                m_work.wait(lock, [this] { return !m_ready.empty() || m_stop; });
            }
            if (m_ready.empty())
                return;
            soundings = std::move(m_ready.front());
            m_ready.pop_front();
            m_busy = true;
            drained = m_ready.size() == Depth / 2;
        }
        if (drained)
            m_space.notify_one();
        // Kept at its size: add overwrites every sounding of a ping as long, the most common.
        addToLayers(soundings);
    }
}

void BackgroundGridFeed::addToLayers(const Soundings &soundings)
{
    for (size_t first = 0; first < soundings.size(); first += Chunk) {
        const size_t count = std::min(Chunk, soundings.size() - first);
        for (size_t i = 0; i < count; ++i) {
            const Sounding &sounding = soundings[first + i];
            Data::PingBeam &beam = m_beams[i];
            beam.easting = sounding.easting;
            beam.northing = sounding.northing;
            beam.height = sounding.height;
            beam.time = sounding.time;
            beam.intensity = sounding.intensity;
            beam.flags = sounding.flags;
        }
        m_depthHint = m_depth.addValues(m_beams.data(), count, m_depthHint);
        if (m_intensity == nullptr)
            continue;
        for (size_t i = 0; i < count; ++i) {
            const Data::PingBeam &beam = m_beams[i];
            if ((beam.flags & Data::PingResult::BeamFlagRejected) != 0)
                continue;
            Data::PingBeam value = beam;
            value.flags = 0;
            value.height = beam.intensity;
            m_intensityHint = m_intensity->addValue(value, m_intensityHint);
        }
    }
}

} // namespace Tvl::MbeProc::SWShared
