#pragma once

#include <array>

// The last 200 positions of the steered location, in strictly increasing
// time, for positions, speeds and along-line distances at any moment.
class PositionBuffer
{
public:
    static constexpr int Capacity = 200;
    // A jump back in time by more than this empties the buffer.
    static constexpr double DiscontinuitySeconds = 2.0;
    // Extrapolation follows the motion over this many seconds.
    static constexpr double ExtrapolationLookBack = 3.0;

    struct sElem
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        double along = 0.0;
        double time = 0.0;
    };

    bool isEmpty() const { return m_count == 0; }
    int count() const { return m_count; }
    void clear();

    // Answers whether the entry was kept.
    bool add(const sElem &entry, double time);

    // The position at t; time 0 when the buffer is empty.
    sElem interpolate(double t, bool extrapolate) const;

    // Mean along-line speed from the entry nearest to (newest time - lookBack)
    // to the newest entry; 0 when there is no such pair.
    double alongSpeed(double lookBack) const;

    // Entry i counted from the oldest.
    const sElem &at(int i) const;

private:
    int physical(int i) const;
    // Index (from the oldest) of the entry nearest in time to t; of two
    // equally near, the later.
    int nearestIndex(double t) const;

    std::array<sElem, Capacity> m_entries {};
    std::array<double, Capacity> m_times {};
    int m_head = -1;
    int m_count = 0;
};
