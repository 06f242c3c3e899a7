/*
 * Tracks a count and the two extremes in a twelve-byte record. add() narrows the value to float
 * and then either replaces the range through set() or stretches it through widen(); merge() joins
 * two ranges. An empty record holds zero extremes that stand for no sounding, so merging tests the
 * count before trusting them.
 */
#include "grid/cells/CellMinMax.h"

#include "grid/cells/CellRecord.h"

#include <algorithm>
#include <cstring>

namespace Tvl::Grid {

using namespace CellRecord;

void CellMinMax::clear()
{
    std::memset(m_record, 0, Size);
}

uint32_t CellMinMax::count() const
{
    return loadU32(m_record);
}

float CellMinMax::minimum() const
{
    return loadF32(m_record + 4);
}

float CellMinMax::maximum() const
{
    return loadF32(m_record + 8);
}

std::shared_ptr<Cell> CellMinMax::clone() const
{
    auto copy = std::make_shared<CellMinMax>();
    copy->attach(m_record);
    return copy;
}

void CellMinMax::set(uint32_t n, float minimumValue, float maximumValue)
{
    storeU32(m_record, n);
    storeF32(m_record + 4, minimumValue);
    storeF32(m_record + 8, maximumValue);
}

// Stores n as the new count, not as an increment. From a range of 3 to 7, x = 2 gives 2 to 7,
// while x = 5 changes only the count.
void CellMinMax::widen(uint32_t n, float x)
{
    if (x < minimum())
        set(n, x, maximum());
    else if (x > maximum())
        set(n, minimum(), x);
    else
        storeU32(m_record, n);
}

void CellMinMax::add(double value, bool accepted, double /*time*/, int32_t mode)
{
    if (!accepted)
        return;
    const float x = static_cast<float>(value);
    const uint32_t n = count();
    switch (mode) {
    case Merge:
        // Without this case a first value of 5 would leave the minimum at 0.
        if (n == 0)
            set(1, x, x);
        else
            widen(n + 1, x);
        break;
    case FillWhenDeeper:
        if (n > 0)
            set(n + 1, x, x);
        break;
    case AddToMean:
        widen(1, x);
        break;
    case Overwrite:
    case OverwriteIfNewer:
    case OverwriteIfOlder:
        set(1, x, x);
        break;
    default:
        break;
    }
}

void CellMinMax::merge(const Cell &other)
{
    const char *o = other.record();
    const uint32_t otherCount = loadU32(o);
    if (otherCount == 0)
        return;
    const float otherMin = loadF32(o + 4);
    const float otherMax = loadF32(o + 8);
    // An empty target takes the other range whole; joining -12 to -8 with its zeros would give a
    // maximum of 0.
    if (count() == 0)
        set(otherCount, otherMin, otherMax);
    else
        set(count() + otherCount, std::min(minimum(), otherMin), std::max(maximum(), otherMax));
}

} // namespace Tvl::Grid
