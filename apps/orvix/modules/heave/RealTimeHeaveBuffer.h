#pragma once

#include <deque>
#include <limits>

// Real-time heave of one motion system as (time, heave) pairs in rising time, so that a
// delayed heave value can be matched with the real-time heave of its moment.
class RealTimeHeaveBuffer
{
public:
    // What valueAt answers when no real-time heave is known for a moment.
    static constexpr double noValue = std::numeric_limits<double>::max();
    // Pairs further than this from the looked-up moment do not count.
    static constexpr double maximumGap = 1.0;
    // How far behind the latest delayed heave value pairs are kept.
    static constexpr double keptSeconds = 20.0;

    // A pair earlier than the last one empties the buffer first. With a delayed heave
    // time (not 0), pairs older than keptSeconds before it go, except the last one of them.
    void add(double time, double heave, double lastDelayedTime);
    // Linear between the neighbours of time; noValue outside the pairs or across a gap.
    double valueAt(double time) const;

    bool isEmpty() const { return m_pairs.empty(); }
    int size() const { return static_cast<int>(m_pairs.size()); }
    // 0 when empty.
    double firstTime() const;

private:
    struct Pair
    {
        double time;
        double heave;
    };
    std::deque<Pair> m_pairs;
};
