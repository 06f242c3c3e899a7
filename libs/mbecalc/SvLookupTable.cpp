#include "mbecalc/SvLookupTable.h"

#include "mbecalc/RayTracingModel.h"

#include <algorithm>
#include <cmath>

namespace Tvl::MbeCalc {

namespace {

constexpr double angleMargin = 1.01;
constexpr double lowTimeMargin = 0.9;
constexpr double highTimeMargin = 1.1;

} // namespace

SvLookupTable::SvLookupTable() = default;
SvLookupTable::~SvLookupTable() = default;

std::unique_ptr<IRayTracer> SvLookupTable::clone() const
{
    return std::make_unique<SvLookupTable>(*this);
}

bool SvLookupTable::prepare(double, const Math::Point3D &, double, double)
{
    return isBuilt();
}

double SvLookupTable::surfaceSoundVelocity() const
{
    return m_surfaceVelocity;
}

bool SvLookupTable::build(
    const RayTracingModel &source, double minimumTime, double maximumTime, double maximumAngle)
{
    if (source.container().isEmpty())
        return false;
    m_surfaceVelocity = source.surfaceSoundVelocity();
    m_maximumAngle = angleMargin * maximumAngle;
    m_minimumTime = std::max(lowTimeMargin * minimumTime, 0.0);
    m_maximumTime = highTimeMargin * maximumTime;
    m_timeStep = (m_maximumTime - m_minimumTime) / TimeSteps;
    const int rows = static_cast<int>(std::ceil(m_maximumAngle / m_angleStep)) + 1;
    const int columns = m_timeStep > 0.0
        ? static_cast<int>(std::ceil((m_maximumTime - m_minimumTime) / m_timeStep)) + 1
        : 1;
    m_table.assign(static_cast<size_t>(std::max(rows, 0)), std::vector<Entry>(size_t(columns)));
    for (int r = 0; r < rows; ++r) {
        std::vector<Entry> &row = m_table[size_t(r)];
        for (int c = 0; c < columns; ++c) {
            Entry &e = row[size_t(c)];
            source.traceRay(m_minimumTime + c * m_timeStep, r * m_angleStep, e.horizontal,
                e.depth, false);
        }
    }
    return true;
}

void SvLookupTable::clear()
{
    m_table.clear();
}

void SvLookupTable::traceRay(double travelTime, double launchAngle, double &horizontal,
    double &depth, bool angleInRadians) const
{
    horizontal = 0.0;
    depth = 0.0;
    const double a = angleInRadians ? launchAngle * 180.0 / 3.14159265358979323846 : launchAngle;
    const double t = travelTime;
    // A time below the first column is outside even when it truncates onto it.
    if (m_table.empty() || t == 0.0 || std::isnan(t) || std::isnan(a) || t < m_minimumTime)
        return;
    const double rowPosition = m_angleStep > 0.0 ? a / m_angleStep : 0.0;
    const double columnPosition = m_timeStep > 0.0 ? (t - m_minimumTime) / m_timeStep : 0.0;
    const int rows = rowCount();
    const int columns = columnCount();
    // Far outside the table the positions would not fit an int.
    if (!(std::abs(rowPosition) < rows) || !(std::abs(columnPosition) < columns))
        return;
    const int r = static_cast<int>(rowPosition);
    const int c = static_cast<int>(columnPosition);
    if (r < 0 || r >= rows - 1 || c < 0 || c >= columns - 1)
        return;
    const double ft = m_timeStep > 0.0 ? (t - c * m_timeStep - m_minimumTime) / m_timeStep : 0.0;
    const double fa = m_angleStep > 0.0 ? (a - r * m_angleStep) / m_angleStep : 0.0;
    const auto along = [ft](const Entry &e0, const Entry &e1) {
        return Entry { e0.horizontal + (e1.horizontal - e0.horizontal) * ft,
            e0.depth + (e1.depth - e0.depth) * ft };
    };
    const std::vector<Entry> &low = m_table[size_t(r)];
    const std::vector<Entry> &high = m_table[size_t(r) + 1];
    const Entry p = along(low[size_t(c)], low[size_t(c) + 1]);
    const Entry q = along(high[size_t(c)], high[size_t(c) + 1]);
    horizontal = p.horizontal + (q.horizontal - p.horizontal) * fa;
    depth = p.depth + (q.depth - p.depth) * fa;
}

} // namespace Tvl::MbeCalc
