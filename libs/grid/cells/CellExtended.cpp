/*
 * Adds an oldest and a newest time to the statistics of CellFull, stored directly behind its 32
 * bytes. add() lets the inherited helpers change the statistics and then updates the times to
 * match, and merge() does the reverse. Both need to know whether the cell was empty beforehand,
 * since zero times in an empty record are not real times.
 */
#include "grid/cells/CellExtended.h"

#include "grid/cells/CellRecord.h"

namespace Tvl::Grid {

using namespace CellRecord;

namespace {

constexpr int OldestAt = 32;
constexpr int NewestAt = 36;

} // namespace

uint32_t CellExtended::oldest() const
{
    return loadU32(m_record + OldestAt);
}

uint32_t CellExtended::newest() const
{
    return loadU32(m_record + NewestAt);
}

double CellExtended::oldestTime() const
{
    return oldest();
}

double CellExtended::newestTime() const
{
    return newest();
}

void CellExtended::setTimes(uint32_t oldestTime, uint32_t newestTime)
{
    storeU32(m_record + OldestAt, oldestTime);
    storeU32(m_record + NewestAt, newestTime);
}

std::shared_ptr<Cell> CellExtended::clone() const
{
    auto copy = std::make_shared<CellExtended>();
    copy->attach(m_record);
    return copy;
}

void CellExtended::add(double value, bool accepted, double time, int32_t mode)
{
    if (!accepted) {
        addRejected();
        return;
    }
    const uint32_t t = wholeSeconds(time);
    // Taken before the switch because accumulate() raises the count, after which the first value
    // could no longer be recognised.
    const bool empty = isEmpty();
    switch (mode) {
    case Merge:
        accumulate(value);
        if (empty)
            setTimes(t, t);
        else if (t < oldest())
            setTimes(t, newest());
        else if (t > newest())
            setTimes(oldest(), t);
        break;
    case FillWhenDeeper:
        if (fillWhenDeeper(value))
            setTimes(t, t);
        break;
    case AddToMean:
        becomeOne(mean() + value);
        setTimes(t, t);
        break;
    case Overwrite:
        becomeOne(value);
        setTimes(t, t);
        break;
    case OverwriteIfNewer:
        // The comparison is strict, so a value with the same whole second as the stored one leaves
        // the cell as it is.
        if (empty || newest() < t) {
            becomeOne(value);
            setTimes(t, t);
        }
        break;
    case OverwriteIfOlder:
        if (empty || oldest() > t) {
            becomeOne(value);
            setTimes(t, t);
        }
        break;
    default:
        break;
    }
}

void CellExtended::addAt(char *record, double value, bool accepted, double time, int32_t mode)
{
    m_record = record;
    CellExtended::add(value, accepted, time, mode);
}

void CellExtended::merge(const Cell &other)
{
    const char *o = other.record();
    // A record with only rejected soundings has no times of its own; its zeros would pull the
    // oldest time down to 0.
    if (loadU32(o) > 0) {
        const bool empty = isEmpty();
        const uint32_t otherOldest = loadU32(o + OldestAt);
        const uint32_t otherNewest = loadU32(o + NewestAt);
        setTimes(empty || otherOldest < oldest() ? otherOldest : oldest(),
            empty || otherNewest > newest() ? otherNewest : newest());
    }
    // Runs last because it raises the count that the emptiness test above depends on, and runs
    // even without accepted values so that rejected counts are still added.
    CellFull::merge(other);
}

} // namespace Tvl::Grid
