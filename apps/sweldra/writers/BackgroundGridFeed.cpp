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
    // Free of the ping, which the caller takes back: the height the layer would take, with
    // the corrections that apply to the beam. Field by field into place: a whole sample made
    // first and copied costs a stall on every beam (its last bytes read back from smaller
    // writes).
    const size_t count = ping.beams.size();
    soundings.depth.resize(count);
    soundings.intensity.resize(m_intensity != nullptr ? count : 0);
    for (size_t i = 0; i < count; ++i) {
        const Data::PingBeam &beam = ping.beams[i];
        Grid::GridSample &sample = soundings.depth[i];
        sample.easting = beam.easting;
        sample.northing = beam.northing;
        sample.value = Data::getBeamZ(beam);
        sample.time = beam.time;
        sample.accepted = (beam.flags & Data::PingResult::BeamFlagRejected) == 0;
    }
    if (m_intensity != nullptr) {
        for (size_t i = 0; i < count; ++i)
            soundings.intensity[i] = ping.beams[i].intensity;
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
    Soundings soundings;
    for (;;) {
        bool drained = false;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_busy = false;
            if (soundings.depth.capacity() != 0)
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
    const std::vector<Grid::GridSample> &depth = soundings.depth;
    if (m_intensity == nullptr) {
        m_depthHint = m_depth.addSamples(depth.data(), depth.size(), m_depthHint);
        return;
    }
    // A chunk to each layer in turn: the first sounding either layer takes sets the grid's
    // origin for both.
    for (size_t first = 0; first < depth.size(); first += Chunk) {
        const size_t count = std::min(Chunk, depth.size() - first);
        m_depthHint = m_depth.addSamples(depth.data() + first, count, m_depthHint);
        // The rejected soundings leave the intensity layer alone.
        m_intensitySamples.clear();
        for (size_t i = first; i < first + count; ++i) {
            const Grid::GridSample &sample = depth[i];
            if (sample.accepted)
                m_intensitySamples.push_back(Grid::GridSample { sample.easting,
                    sample.northing, double(soundings.intensity[i]), sample.time, true });
        }
        m_intensityHint = m_intensity->addSamples(
            m_intensitySamples.data(), m_intensitySamples.size(), m_intensityHint);
    }
}

} // namespace Tvl::MbeProc::SWShared
