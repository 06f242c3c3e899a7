/*
 * Implements the full statistics record: counts, sums and extremes at fixed offsets, with mean and
 * deviation computed on demand. add() counts a rejected sounding and stops, or picks one of three
 * helpers by mode: accumulate() extends the statistics, fillWhenDeeper() replaces them on a
 * condition, and becomeOne() restarts them. CellExtended reuses these helpers and the same leading
 * layout, so an offset changed here moves its fields too.
 */
#include "grid/cells/CellFull.h"

#include "grid/cells/CellRecord.h"

#include <cstring>

namespace Tvl::Grid {

using namespace CellRecord;

namespace {

constexpr int CountAt = 0;
constexpr int RejectedAt = 4;
constexpr int SumAt = 8;
constexpr int SquaresAt = 16;
constexpr int MinimumAt = 24;
constexpr int MaximumAt = 28;

} // namespace

void CellFull::clear()
{
    // The virtual byteSize() makes this clear the longer record of a derived kind as well,
    // including the times of CellExtended.
    std::memset(m_record, 0, static_cast<size_t>(byteSize()));
}

uint32_t CellFull::count() const
{
    return loadU32(m_record + CountAt);
}

uint32_t CellFull::rejectedCount() const
{
    return loadU32(m_record + RejectedAt);
}

double CellFull::sum() const
{
    return loadF64(m_record + SumAt);
}

double CellFull::sumOfSquares() const
{
    return loadF64(m_record + SquaresAt);
}

double CellFull::mean() const
{
    const uint32_t n = count();
    return n == 0 ? 0.0 : sum() / n;
}

float CellFull::minimum() const
{
    return loadF32(m_record + MinimumAt);
}

float CellFull::maximum() const
{
    return loadF32(m_record + MaximumAt);
}

double CellFull::standardDeviation() const
{
    return deviation(sum(), sumOfSquares(), count());
}

std::shared_ptr<Cell> CellFull::clone() const
{
    // Only the view is duplicated; both cells point at the same record.
    auto copy = std::make_shared<CellFull>();
    copy->attach(m_record);
    return copy;
}

void CellFull::addRejected()
{
    storeU32(m_record + RejectedAt, loadU32(m_record + RejectedAt) + 1);
}

// The hot path of every update: the fields are read straight from the record, not through
// the virtual getters.
void CellFull::accumulate(double value)
{
    char *record = m_record;
    // Extremes are stored as float, so the value is narrowed before comparing. Otherwise a
    // repeated 0.1 would compare below its own stored minimum, which rounds slightly upwards.
    const float v = static_cast<float>(value);
    const uint32_t n = loadU32(record + CountAt);
    // The first value sets both extremes, which is why the later branches need to change only one
    // of them.
    if (n == 0) {
        storeF32(record + MinimumAt, v);
        storeF32(record + MaximumAt, v);
    } else if (v < loadF32(record + MinimumAt)) {
        storeF32(record + MinimumAt, v);
    } else if (v > loadF32(record + MaximumAt)) {
        storeF32(record + MaximumAt, v);
    }
    storeF64(record + SumAt, loadF64(record + SumAt) + value);
    storeF64(record + SquaresAt, loadF64(record + SquaresAt) + value * value);
    storeU32(record + CountAt, n + 1);
}

bool CellFull::fillWhenDeeper(double value)
{
    const uint32_t n = count();
    // Lower counts as deeper. An empty cell is never filled, and the negated test also turns away
    // NaN.
    if (n == 0 || !(value < mean()))
        return false;
    // With three values of mean 10 and a new value of 8, the count becomes 4 and the sum 32,
    // giving a mean of 8.
    const double m = static_cast<double>(n) + 1.0;
    storeU32(m_record + CountAt, n + 1);
    storeF64(m_record + SumAt, m * value);
    // Kept consistent with the new sum, so the spread reads 0 as for one repeated value.
    storeF64(m_record + SquaresAt, m * value * value);
    storeF32(m_record + MinimumAt, static_cast<float>(value));
    storeF32(m_record + MaximumAt, static_cast<float>(value));
    return true;
}

void CellFull::becomeOne(double value)
{
    storeU32(m_record + CountAt, 1);
    // The rejected count restarts too, unlike in fillWhenDeeper(), which leaves it alone.
    storeU32(m_record + RejectedAt, 0);
    storeF64(m_record + SumAt, value);
    storeF64(m_record + SquaresAt, value * value);
    storeF32(m_record + MinimumAt, static_cast<float>(value));
    storeF32(m_record + MaximumAt, static_cast<float>(value));
}

void CellFull::add(double value, bool accepted, double /*time*/, int32_t mode)
{
    if (!accepted) {
        addRejected();
        return;
    }
    switch (mode) {
    case Merge:
        accumulate(value);
        break;
    case FillWhenDeeper:
        fillWhenDeeper(value);
        break;
    case AddToMean:
        // The mean is read before the record is overwritten: mean 10 and value 2 leave one value
        // of 12. On an empty cell the mean is 0, so the value itself is stored.
        becomeOne(mean() + value);
        break;
    case Overwrite:
    case OverwriteIfNewer:
    case OverwriteIfOlder:
        becomeOne(value);
        break;
    default:
        break;
    }
}

// The kind's own add called directly, so that the update inlines.
void CellFull::addAt(char *record, double value, bool accepted, double time, int32_t mode)
{
    m_record = record;
    CellFull::add(value, accepted, time, mode);
}

void CellFull::merge(const Cell &other)
{
    const char *o = other.record();
    const uint32_t otherCount = loadU32(o + CountAt);
    // Done before the early return, so rejections are carried over from a cell that has no
    // accepted values.
    storeU32(m_record + RejectedAt, rejectedCount() + loadU32(o + RejectedAt));
    if (otherCount == 0)
        return;
    // Must be read before the count is stored; an empty cell's zero extremes would otherwise
    // compete with the real ones.
    const bool empty = count() == 0;
    const float otherMin = loadF32(o + MinimumAt);
    const float otherMax = loadF32(o + MaximumAt);
    if (empty || otherMin < minimum())
        storeF32(m_record + MinimumAt, otherMin);
    if (empty || otherMax > maximum())
        storeF32(m_record + MaximumAt, otherMax);
    storeU32(m_record + CountAt, count() + otherCount);
    storeF64(m_record + SumAt, sum() + loadF64(o + SumAt));
    storeF64(m_record + SquaresAt, sumOfSquares() + loadF64(o + SquaresAt));
}

} // namespace Tvl::Grid
