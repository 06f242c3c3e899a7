#include "modules/results/NavigationCoverage.h"

#include "mbecalc/nav/NavManager.h"
#include "mbecalc/nav/NavManagerCollection.h"
#include "modules/results/PendingPing.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <algorithm>

using Tvl::MbeCalc::NavManagerEntry;

NavigationCoverage::NavigationCoverage(Tvl::MbeCalc::NavManagerCollection &navigation,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
    : m_navigation(navigation)
    , m_configuration(configuration)
{
    for (const NavManagerEntry &entry : navigation.entries()) {
        double first = 0.0;
        double last = 0.0;
        entry.manager->vehiclePositionSpan(first, last);
        for (const double time : { first, last }) {
            if (time == 0.0)
                continue;
            m_first = m_hasPositions ? std::min(m_first, time) : time;
            m_last = m_hasPositions ? std::max(m_last, time) : time;
            m_hasPositions = true;
        }
    }
}

NavigationCoverage::Verdict NavigationCoverage::judge(const PendingPing &ping) const
{
    if (!ping.item)
        return Verdict::Drop;
    const int systemId = ping.item->getSourceId();
    NavManagerEntry *entry = m_navigation.findEntryBySystem(systemId);
    if (entry == nullptr || m_configuration.getSystem(systemId) == nullptr)
        return Verdict::Drop;
    const Tvl::MbeCalc::NavManager &manager = *entry->manager;

    const double t0 = ping.startTime;
    const double t1 = ping.endTime;
    if (t0 < m_first)
        return Verdict::Drop;
    double before = 0.0;
    double after = 0.0;
    manager.vehiclePositionsAround(t0, before, after);
    if (after - before > MaxBracketSeconds)
        return Verdict::Drop;
    if (t0 > m_last)
        return t0 - m_last > MaxLeadSeconds ? Verdict::Drop : Verdict::Wait;

    double first = 0.0;
    double last = 0.0;
    manager.vehiclePositionSpan(first, last);
    const bool covered = t0 >= first && t0 <= last && t1 >= first && t1 <= last;
    return covered ? Verdict::Ready : Verdict::Wait;
}
