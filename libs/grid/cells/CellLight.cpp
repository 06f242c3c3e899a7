/*
 * Keeps two double sums and a signed count, enough for a mean and a deviation but not for
 * extremes, which both answer with the mean. add() works out the new totals for the mode and hands
 * them to set(), the one place besides clear() that writes the record. Rejected soundings change
 * nothing.
 */
#include "grid/cells/CellLight.h"

#include "grid/cells/CellRecord.h"

#include <cstring>

namespace Tvl::Grid {

using namespace CellRecord;

namespace {

constexpr int SumAt = 0;
constexpr int SquaresAt = 8;
constexpr int CountAt = 16;

} // namespace

void CellLight::clear()
{
    std::memset(m_record, 0, Size);
}

int32_t CellLight::signedCount() const
{
    return loadI32(m_record + CountAt);
}

uint32_t CellLight::count() const
{
    // A negative stored count would come out as a huge unsigned number, so the arithmetic in this
    // class uses signedCount() instead.
    return static_cast<uint32_t>(signedCount());
}

double CellLight::mean() const
{
    const int32_t n = signedCount();
    return n == 0 ? 0.0 : loadF64(m_record + SumAt) / n;
}

float CellLight::minimum() const
{
    return static_cast<float>(mean());
}

float CellLight::maximum() const
{
    return static_cast<float>(mean());
}

double CellLight::standardDeviation() const
{
    // A count of one or less gives 0.
    return deviation(loadF64(m_record + SumAt), loadF64(m_record + SquaresAt), signedCount());
}

std::shared_ptr<Cell> CellLight::clone() const
{
    // Shares the record with the original rather than copying its bytes.
    auto copy = std::make_shared<CellLight>();
    copy->attach(m_record);
    return copy;
}

void CellLight::set(int32_t n, double sum, double sumOfSquares)
{
    storeF64(m_record + SumAt, sum);
    storeF64(m_record + SquaresAt, sumOfSquares);
    storeI32(m_record + CountAt, n);
}

void CellLight::add(double value, bool accepted, double /*time*/, int32_t mode)
{
    if (!accepted)
        return;
    const int32_t n = signedCount();
    switch (mode) {
    case Merge:
        set(n + 1, loadF64(m_record + SumAt) + value,
            loadF64(m_record + SquaresAt) + value * value);
        break;
    case FillWhenDeeper:
        if (n > 0 && value < mean()) {
            // Both sums are rebuilt as if all n + 1 values were equal: n = 3 and value 8 give sum
            // 32 and squares 256, so the deviation is 0.
            const double m = static_cast<double>(n) + 1.0;
            set(n + 1, m * value, m * value * value);
        }
        break;
    case AddToMean: {
        const double v = mean() + value;
        set(1, v, v * v);
        break;
    }
    case Overwrite:
    case OverwriteIfNewer:
    case OverwriteIfOlder:
        set(1, value, value * value);
        break;
    default:
        break;
    }
}

void CellLight::merge(const Cell &other)
{
    const char *o = other.record();
    const int32_t otherCount = loadI32(o + CountAt);
    // Zero and negative counts are both treated as nothing to merge.
    if (otherCount <= 0)
        return;
    set(signedCount() + otherCount, loadF64(m_record + SumAt) + loadF64(o + SumAt),
        loadF64(m_record + SquaresAt) + loadF64(o + SquaresAt));
}

} // namespace Tvl::Grid
