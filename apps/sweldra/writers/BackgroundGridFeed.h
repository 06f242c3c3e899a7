#pragma once

#include "data/results/PingBeam.h"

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
    // Beams made up at a time from the soundings for the layers.
    static constexpr size_t Chunk = 64;

    // What the layers take of a beam: a third of its size to copy.
    struct Sounding
    {
        double easting;
        double northing;
        double height;
        double time;
        float intensity;
        quint8 flags;
    };
    using Soundings = std::vector<Sounding>;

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
    // Only the fields of Sounding are ever set: the others stay as a free-standing beam has them.
    std::vector<Data::PingBeam> m_beams;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace Tvl::MbeProc::SWShared
