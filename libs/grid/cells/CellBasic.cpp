/*
 * Keeps a count and a float sum in the attached record and derives the mean from them. Reads go
 * through count() and mean(), while add() and merge() write back through set(). Minimum and
 * maximum both answer with the mean, as no extremes are stored. A record must be attached before
 * any of these calls except clone().
 */
#include "grid/cells/CellBasic.h"

#include "grid/cells/CellRecord.h"

#include <cstring>

namespace Tvl::Grid {

using namespace CellRecord;

void CellBasic::clear()
{
    std::memset(m_record, 0, Size);
}

uint32_t CellBasic::count() const
{
    return loadU32(m_record);
}

double CellBasic::mean() const
{
    const uint32_t n = count();
    if (n == 0)
        return 0.0;
    return static_cast<double>(loadF32(m_record + 4) / static_cast<float>(n));
}

float CellBasic::minimum() const
{
    return static_cast<float>(mean());
}

float CellBasic::maximum() const
{
    return static_cast<float>(mean());
}

std::shared_ptr<Cell> CellBasic::clone() const
{
    // The copy is a second view of the same record, so a change through either shows in both.
    auto copy = std::make_shared<CellBasic>();
    copy->attach(m_record);
    return copy;
}

void CellBasic::set(uint32_t n, float sum)
{
    storeU32(m_record, n);
    storeF32(m_record + 4, sum);
}

void CellBasic::add(double value, bool accepted, double /*time*/, int32_t mode)
{
    if (!accepted)
        return;
    const uint32_t n = count();
    switch (mode) {
    case Merge:
        set(n + 1, loadF32(m_record + 4) + static_cast<float>(value));
        break;
    case FillWhenDeeper:
        // Three values with sum 30 and a new value of 8 become count 4 and sum 32, so the mean
        // reads exactly 8.
        if (n > 0 && value < mean())
            set(n + 1, static_cast<float>((static_cast<double>(n) + 1.0) * value));
        break;
    case AddToMean:
        set(1, static_cast<float>(mean() + value));
        break;
    case Overwrite:
    case OverwriteIfNewer:
    case OverwriteIfOlder:
        set(1, static_cast<float>(value));
        break;
    default:
        break;
    }
}

void CellBasic::merge(const Cell &other)
{
    const char *o = other.record();
    const uint32_t otherCount = loadU32(o);
    if (otherCount == 0)
        return;
    set(count() + otherCount, loadF32(m_record + 4) + loadF32(o + 4));
}

} // namespace Tvl::Grid
