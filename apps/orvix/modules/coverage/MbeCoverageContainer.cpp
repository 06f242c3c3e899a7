#include "modules/coverage/MbeCoverageContainer.h"

#include "data/results/PingResult.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemBase.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t multibeamKind = 4;
constexpr double averagingPeriod = 2.0;

} // namespace

MbeCoverageContainer::MbeCoverageContainer() = default;

MbeCoverageContainer::~MbeCoverageContainer()
{
    qDebug() << "terminating MbeCoverageContainer";
}

bool MbeCoverageContainer::setSurveyConfig(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    bool changed = false;
    const QList<const Tvl::SurveyConfig::SystemBase *> systems
        = configuration.getSystems(multibeamKind);
    for (const Tvl::SurveyConfig::SystemBase *system : systems) {
        const auto known = std::find_if(m_entries.begin(), m_entries.end(),
            [system](const MbeCoverageEntry &e) { return e.systemId == system->getId(); });
        if (known != m_entries.end())
            continue;
        MbeCoverageEntry entry;
        entry.systemId = system->getId();
        entry.systemName = system->getName();
        m_entries.push_back(entry);
        changed = true;
    }
    const auto gone = std::remove_if(
        m_entries.begin(), m_entries.end(), [&systems](const MbeCoverageEntry &e) {
            return std::none_of(systems.begin(), systems.end(),
                [&e](const Tvl::SurveyConfig::SystemBase *s) { return s->getId() == e.systemId; });
        });
    if (gone != m_entries.end()) {
        m_entries.erase(gone, m_entries.end());
        changed = true;
    }
    return changed;
}

void MbeCoverageContainer::startCollecting(
    double time, const QString &lineName, const QString &fileName)
{
    m_startTime = time;
    m_lineName = lineName;
    m_fileName = fileName;
    m_collecting = true;
}

void MbeCoverageContainer::stopCollecting(double time)
{
    m_stopTime = time;
    m_collecting = false;
}

void MbeCoverageContainer::flush(MbeCoverageEntry &entry)
{
    for (size_t k = 0; k < entry.currentPoints.size(); ++k) {
        Tvl::Math::PolyLine3D &points = entry.currentPoints[k];
        if (points.isEmpty())
            continue;
        entry.outlines[k].addPoint(points.centroid());
        points.clear();
    }
}

void MbeCoverageContainer::addPing(const Tvl::Data::PingResult &ping)
{
    if (!m_collecting || ping.beams.empty())
        return;
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(),
        [&ping](const MbeCoverageEntry &e) { return e.systemId == ping.systemId; });
    if (entry == m_entries.end())
        return;
    const Tvl::Data::PingBeam *port = nullptr;
    const Tvl::Data::PingBeam *nadir = nullptr;
    const Tvl::Data::PingBeam *starboard = nullptr;
    if (!ping.findOuterAndNadirBeams(port, nadir, starboard))
        return;
    entry->currentPoints[0].addPoint(
        Tvl::Math::Point3D(ping.tdEasting, ping.tdNorthing, ping.tdHeight));
    entry->currentPoints[1].addPoint(
        Tvl::Math::Point3D(port->easting, port->northing, port->height));
    entry->currentPoints[2].addPoint(
        Tvl::Math::Point3D(starboard->easting, starboard->northing, starboard->height));
    if (std::fabs(ping.time - entry->lastFlushTime) > averagingPeriod) {
        flush(*entry);
        entry->lastFlushTime = ping.time;
    }
}

MbeLineCoverage_Ptr MbeCoverageContainer::takeCoverage(bool clearAfter)
{
    auto coverage = std::make_shared<MbeLineCoverage>();
    coverage->lineName = m_lineName;
    coverage->fileName = m_fileName;
    coverage->startTime = m_startTime;
    coverage->stopTime = m_stopTime;
    coverage->averagingPeriod = averagingPeriod;
    for (MbeCoverageEntry &entry : m_entries) {
        if (entry.outlines[0].isEmpty())
            continue;
        flush(entry);
        coverage->entries.push_back({ entry.systemName, entry.systemId, entry.outlines[0],
            entry.outlines[1], entry.outlines[2] });
    }
    if (clearAfter)
        clear();
    return coverage;
}

void MbeCoverageContainer::clear()
{
    for (MbeCoverageEntry &entry : m_entries) {
        for (Tvl::Math::PolyLine3D &points : entry.currentPoints)
            points.clear();
        for (Tvl::Math::PolyLine3D &outline : entry.outlines)
            outline.clear();
        entry.lastFlushTime = 0.0;
    }
    m_startTime = 0.0;
    m_stopTime = 0.0;
}
