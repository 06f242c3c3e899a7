#include "export/XtfHeadingTrack.h"

#include "math/ScalarMath.h"

namespace GenericExport {

std::optional<double> XtfHeadingTrack::headingAt(double time) const
{
    if (m_headings.empty())
        return std::nullopt;
    if (time <= m_headings.front().first)
        return m_headings.front().second;
    if (time > m_headings.back().first)
        return m_headings.back().second;
    // The first kept pair at or after the time, and the last one before it.
    for (std::size_t i = 1; i < m_headings.size(); ++i) {
        const auto &after = m_headings[i];
        if (after.first >= time) {
            const auto &before = m_headings[i - 1];
            if (after.first == before.first)
                return after.second;
            return Tvl::Math::interpolateAngle(
                before.first, after.first, before.second, after.second, time);
        }
    }
    return m_headings.back().second;
}

} // namespace GenericExport
