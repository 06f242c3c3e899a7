#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Tvl::MbeCalc {

// Where a time falls in a buffer of records ordered by increasing time.
struct Bracket
{
    enum State : int
    {
        // The buffer is empty.
        Empty = 0,
        // Before the first or after the last record: both ends are that record.
        Outside = 1,
        // Between two records, or exactly on the first one (both ends equal).
        Inside = 2
    };

    int state = Empty;
    std::size_t first = 0;
    std::size_t second = 0;

    // Where t lies from the first end to the second; 0 for equal times.
    template <typename Record> double fraction(const std::vector<Record> &records, double t) const
    {
        const double t0 = records[first].time;
        const double t1 = records[second].time;
        return t1 == t0 ? 0.0 : (t - t0) / (t1 - t0);
    }
};

// The bracketing rule of every navigation look-up: the first record whose
// time is not earlier than t decides.
template <typename Record> Bracket bracketRecords(const std::vector<Record> &records, double t)
{
    Bracket result;
    if (records.empty())
        return result;
    const auto it = std::lower_bound(records.begin(), records.end(), t,
        [](const Record &record, double value) { return record.time < value; });
    if (it == records.begin()) {
        result.state = it->time == t ? Bracket::Inside : Bracket::Outside;
    } else if (it == records.end()) {
        result.first = result.second = records.size() - 1;
        result.state = Bracket::Outside;
    } else {
        result.second = std::size_t(it - records.begin());
        result.first = result.second - 1;
        result.state = Bracket::Inside;
    }
    return result;
}

// The last pair of neighbouring records found in one buffer, reused while
// the next look-up time lies between them. Every reuse is checked against
// the buffer itself, so a pair left over from a changed buffer is never
// taken for a valid one.
class BracketCache
{
public:
    void clear() { m_valid = false; }

    template <typename Record> Bracket find(const std::vector<Record> &records, double t)
    {
        if (m_valid && covers(records, t))
            return m_pair;
        const Bracket found = bracketRecords(records, t);
        m_valid = found.state == Bracket::Inside && found.second == found.first + 1;
        if (m_valid)
            m_pair = found;
        return found;
    }

private:
    template <typename Record> bool covers(const std::vector<Record> &records, double t) const
    {
        if (m_pair.second >= records.size())
            return false;
        return records[m_pair.first].time <= t && t <= records[m_pair.second].time;
    }

    bool m_valid = false;
    Bracket m_pair;
};

// Stable sort by time keeping the first of equal times.
template <typename Record> void sortUniqueByTime(std::vector<Record> &records)
{
    std::stable_sort(records.begin(), records.end(),
        [](const Record &a, const Record &b) { return a.time < b.time; });
    records.erase(std::unique(records.begin(), records.end(),
                      [](const Record &a, const Record &b) { return a.time == b.time; }),
        records.end());
}

// Drops the records earlier than cut except the last of them, which stays
// for interpolation across the cut.
template <typename Record> void pruneBefore(std::vector<Record> &records, double cut)
{
    const auto it = std::lower_bound(records.begin(), records.end(), cut,
        [](const Record &record, double value) { return record.time < value; });
    const std::size_t earlier = std::size_t(it - records.begin());
    if (earlier >= 2)
        records.erase(records.begin(), records.begin() + std::ptrdiff_t(earlier - 1));
}

} // namespace Tvl::MbeCalc
