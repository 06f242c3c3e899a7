#include "project/LinePairCentreLine.h"

#include "math/ScalarMath.h"

#include <algorithm>
#include <cmath>

namespace {

Tvl::Math::Point3D midpoint(const Tvl::Math::Point3D &a, const Tvl::Math::Point3D &b)
{
    return { (a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0 };
}

double horizontal(const Tvl::Math::Point3D &a, const Tvl::Math::Point3D &b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

LinePairCentreLine::LinePairCentreLine(
    const Tvl::Math::PolyLine3D &first, const Tvl::Math::PolyLine3D &second)
{
    build(first, second);
}

bool LinePairCentreLine::build(
    const Tvl::Math::PolyLine3D &first, const Tvl::Math::PolyLine3D &second)
{
    if (first.count() < 2 || second.count() < 2)
        return false;
    const Tvl::Math::Point3D &a0 = first.at(0);
    const Tvl::Math::Point3D &a1 = first.at(first.count() - 1);
    const Tvl::Math::Point3D &b0 = second.at(0);
    const Tvl::Math::Point3D &b1 = second.at(second.count() - 1);
    const bool straight = horizontal(a0, b0) < horizontal(a0, b1);
    const Tvl::Math::Point3D start = midpoint(a0, straight ? b0 : b1);
    const Tvl::Math::Point3D end = midpoint(a1, straight ? b1 : b0);
    m_axis = Tvl::Math::StationedLine(start, end);
    const auto project = [this](const Tvl::Math::PolyLine3D &track, Profile &profile) {
        profile.clear();
        for (const Tvl::Math::Point3D &p : track.points()) {
            double offset = 0.0;
            double chainage = 0.0;
            m_axis.project(p, offset, chainage, false);
            profile.emplace_back(offset, chainage);
        }
        std::stable_sort(profile.begin(), profile.end(),
            [](const auto &x, const auto &y) { return x.second < y.second; });
    };
    project(first, m_first);
    project(second, m_second);
    return !m_first.empty() && !m_second.empty();
}

void LinePairCentreLine::setTrim(double startPercent, double endPercent)
{
    m_startTrim = startPercent;
    m_endTrim = endPercent;
}

bool LinePairCentreLine::commonRange(double &lower, double &upper) const
{
    if (m_first.empty() || m_second.empty())
        return false;
    lower = std::max(m_first.front().second, m_second.front().second);
    upper = std::min(m_first.back().second, m_second.back().second);
    if (lower > upper)
        std::swap(lower, upper);
    else if (lower == upper)
        upper = lower + 1.0;
    if (m_startTrim != 0.0 || m_endTrim != 0.0) {
        const double length = upper - lower;
        lower += m_startTrim / 100.0 * length;
        upper -= m_endTrim / 100.0 * length;
    }
    return true;
}

double LinePairCentreLine::sampleChainage(double lower, double upper, int k, int n) const
{
    return n > 1 ? lower + (upper - lower) / (n - 1) * k : lower;
}

double LinePairCentreLine::offsetAt(const Profile &profile, double chainage)
{
    const auto it = std::find_if(profile.begin(), profile.end(),
        [chainage](const auto &vertex) { return vertex.second >= chainage; });
    if (it == profile.begin())
        return profile.front().first;
    if (it == profile.end())
        return profile.back().first;
    const auto &before = *(it - 1);
    return Tvl::Math::interpolateLinear(
        before.second, it->second, before.first, it->first, chainage, false);
}

LinePairCentreLine::Separation LinePairCentreLine::separation(int samples) const
{
    Separation result;
    double lower = 0.0;
    double upper = 0.0;
    if (samples <= 0 || !commonRange(lower, upper))
        return result;
    double sum = 0.0;
    for (int k = 0; k < samples; ++k) {
        const double c = sampleChainage(lower, upper, k, samples);
        const double d = offsetAt(m_first, c) - offsetAt(m_second, c);
        result.smallest = k == 0 ? d : std::min(result.smallest, d);
        result.largest = k == 0 ? d : std::max(result.largest, d);
        sum += d;
    }
    result.mean = sum / samples;
    return result;
}

Tvl::Math::PolyLine3D LinePairCentreLine::centreLine(int samples) const
{
    Tvl::Math::PolyLine3D line;
    double lower = 0.0;
    double upper = 0.0;
    if (!commonRange(lower, upper))
        return line;
    for (int k = 0; k < samples; ++k) {
        const double c = sampleChainage(lower, upper, k, samples);
        const double m = (offsetAt(m_first, c) + offsetAt(m_second, c)) / 2.0;
        line.addPoint(m_axis.pointAt(m, c));
    }
    return line;
}

Tvl::Math::PolyLine3D LinePairCentreLine::centreBand(int samples, double width) const
{
    Tvl::Math::PolyLine3D left;
    Tvl::Math::PolyLine3D right;
    double lower = 0.0;
    double upper = 0.0;
    if (!commonRange(lower, upper))
        return left;
    for (int k = 0; k < samples; ++k) {
        const double c = sampleChainage(lower, upper, k, samples);
        const double m = (offsetAt(m_first, c) + offsetAt(m_second, c)) / 2.0;
        left.addPoint(m_axis.pointAt(m - width / 2.0, c));
        right.addPoint(m_axis.pointAt(m + width / 2.0, c));
    }
    left.append(right, true);
    if (!left.isClosed())
        left.addPoint(left.at(0));
    return left;
}
