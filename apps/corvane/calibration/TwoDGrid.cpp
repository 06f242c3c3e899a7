#include "calibration/TwoDGrid.h"

#include "project/LinePair.h"

#include "math/Bearings.h"

#include <algorithm>
#include <cmath>

namespace {

// Population standard deviation; 0 for fewer than two values.
double deviation(int count, double sum, double sumSquares)
{
    if (count < 2)
        return 0.0;
    double mean = 0.0;
    double spread = 0.0;
    Tvl::Math::meanAndStdDevFromSums(mean, spread, sum, sumSquares, count);
    return spread;
}

} // namespace

void TwoDGrid::reset(const CalCombi &combination, int angleType)
{
    m_line = combination.line(angleType == 1 || angleType == 2 ? angleType : 3);
    const std::size_t bins = static_cast<std::size_t>(std::max(0.0, std::ceil(2.0 * m_line.totalLength())));
    m_bins.assign(bins, Bin());
}

void TwoDGrid::addPoint(bool onSecondLine, const Tvl::Math::Point3D &point)
{
    if (m_bins.empty())
        return;
    double offset = 0.0;
    double chainage = 0.0;
    m_line.chainageAndOffset(point, offset, chainage, false);
    const double position = std::trunc(2.0 * chainage);
    if (position < 0.0 || position >= static_cast<double>(m_bins.size()))
        return;
    Bin &bin = m_bins[static_cast<std::size_t>(position)];
    Side &side = onSecondLine ? bin.second : bin.first;
    ++side.count;
    side.sum += point.z;
    side.sumSquares += point.z * point.z;
}

PairQualityResult TwoDGrid::calculate()
{
    double sumFirst = 0.0;
    double sumSecond = 0.0;
    double sumBoth = 0.0;
    int usedFirst = 0;
    int usedSecond = 0;
    int usedBoth = 0;
    for (const Bin &bin : m_bins) {
        if (bin.first.count > 1) {
            sumFirst += deviation(bin.first.count, bin.first.sum, bin.first.sumSquares);
            ++usedFirst;
        }
        if (bin.second.count > 1) {
            sumSecond += deviation(bin.second.count, bin.second.sum, bin.second.sumSquares);
            ++usedSecond;
        }
        const int count = bin.first.count + bin.second.count;
        if (count > 1) {
            sumBoth += deviation(count, bin.first.sum + bin.second.sum,
                bin.first.sumSquares + bin.second.sumSquares);
            ++usedBoth;
        }
    }
    PairQualityResult result;
    result.count = usedBoth;
    result.spread = usedBoth > 0 ? sumBoth / usedBoth : 0.0;
    const double larger = std::max(usedFirst > 0 ? sumFirst / usedFirst : 0.0,
        usedSecond > 0 ? sumSecond / usedSecond : 0.0);
    result.quality = larger == 0.0 ? NoAgreement : result.spread / larger;
    return result;
}
