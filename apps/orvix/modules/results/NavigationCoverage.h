#pragma once

namespace Tvl::MbeCalc {
class NavManagerCollection;
}

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

struct PendingPing;

// Whether the buffered vehicle positions cover a waiting ping, taken once
// per pass over the waiting pings.
class NavigationCoverage
{
public:
    enum class Verdict
    {
        Drop,
        Wait,
        Ready
    };

    // Vehicle positions this far apart around a ping's start are stale.
    static constexpr double MaxBracketSeconds = 5.0;
    // A ping may start at most this long after the newest vehicle position.
    static constexpr double MaxLeadSeconds = 30.0;

    NavigationCoverage(Tvl::MbeCalc::NavManagerCollection &navigation,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration);

    // Some manager holds vehicle positions.
    bool hasPositions() const { return m_hasPositions; }
    // Smallest and largest non-zero first and last vehicle-position times.
    double first() const { return m_first; }
    double last() const { return m_last; }

    Verdict judge(const PendingPing &ping) const;

private:
    Tvl::MbeCalc::NavManagerCollection &m_navigation;
    const Tvl::SurveyConfig::SurveyConfiguration &m_configuration;
    double m_first = 0.0;
    double m_last = 0.0;
    bool m_hasPositions = false;
};
