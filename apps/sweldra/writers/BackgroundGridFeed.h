#pragma once

#include "grid/GridSample.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace Tvl::Data {
class PingResult;
} // namespace Tvl::Data

namespace Tvl::Grid {
class LayerCells;
class Partition;
} // namespace Tvl::Grid

namespace Tvl::MbeProc::SWShared {

// Adds the soundings of the pings handed over to a depth layer (and their intensities to an
// intensity layer) on a thread of its own, in the order handed over, while the caller goes on
// with the next ping. The layers are the thread's until wait returns.
class BackgroundGridFeed
{
public:
    // intensity may be null.
    BackgroundGridFeed(Grid::LayerCells &depth, Grid::LayerCells *intensity);
    // Adds what is handed over, then ends the thread.
    ~BackgroundGridFeed();
    BackgroundGridFeed(const BackgroundGridFeed &) = delete;
    BackgroundGridFeed &operator=(const BackgroundGridFeed &) = delete;

    // Copies what the layers take of the ping's beams, the heights with the corrections applied.
    void add(const Data::PingResult &ping);
    // Returns once every ping handed over is in the layers.
    void wait() const;

private:
    // Pings queued before add waits for the thread: a bound on the copies held. A full queue
    // waits until it is half drained, so that the threads do not wake each other for every ping.
    static constexpr size_t Depth = 32;
    // Soundings handed to the layers in turn where there is an intensity layer.
    static constexpr size_t Chunk = 64;

    // What the layers take of a ping's beams: a third of their size to copy. The intensities
    // only where an intensity layer takes them.
    struct Soundings
    {
        std::vector<Grid::GridSample> depth;
        std::vector<float> intensity;
    };

    void run();
    void addToLayers(const Soundings &soundings);

    Grid::LayerCells &m_depth;
    Grid::LayerCells *m_intensity;
    Grid::Partition *m_depthHint = nullptr;
    Grid::Partition *m_intensityHint = nullptr;
    mutable std::mutex m_mutex;
    // One for each side's wait, so that a change wakes only the thread it concerns.
    std::condition_variable m_space;
    std::condition_variable m_work;
    mutable std::condition_variable m_idle;
    std::deque<Soundings> m_ready;
    std::vector<Soundings> m_spare;
    // The accepted soundings of a chunk with their intensities as values.
    std::vector<Grid::GridSample> m_intensitySamples;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace Tvl::MbeProc::SWShared
