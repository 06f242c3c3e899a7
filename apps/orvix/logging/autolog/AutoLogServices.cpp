#include "logging/autolog/AutoLogServices.h"

#include "lineplanning/GeoLocatorHandling.h"
#include "lineplanning/LinePlanningHandling.h"
#include "logging/autolog/AutoLogArea.h"
#include "logging/autolog/AutoLogPlannedLine.h"

AutoLogServices::AutoLogServices(
    const LinePlanningHandling *planning, GeoLocatorHandling *geoLocators)
    : m_planning(planning)
    , m_geoLocators(geoLocators)
{ }

Tvl::Decode::PlannedLine AutoLogServices::activeLine() const
{
    Tvl::Decode::PlannedLine line;
    if (m_planning == nullptr)
        return line;
    const Tvl::Planning::PlannedLine active = m_planning->getActiveLine();
    if (active.id() != 0)
        line.setStationedLine(active.geometry());
    return line;
}

std::vector<IAreaSource::Area> AutoLogServices::areas() const
{
    std::vector<Area> list;
    if (m_geoLocators == nullptr)
        return list;
    const Tvl::GL::GeoLocCollection collection = m_geoLocators->collectionWrapper()->copy();
    list.reserve(size_t(collection.count()));
    for (const Tvl::GL::GeoLocator &item : collection.items())
        list.push_back({ item.id(), item.shape() });
    return list;
}

void AutoLogServices::follow(const std::shared_ptr<AutoLogBase> &rule) const
{
    // Queued into the rule's thread, where the logger evaluates it.
    if (auto *line = dynamic_cast<AutoLogPlannedLine *>(rule.get()); line && m_planning) {
        QObject::connect(m_planning, &LinePlanningHandling::planningChanged, line,
            &AutoLogPlannedLine::onPlanningChanged);
    }
    if (auto *area = dynamic_cast<AutoLogArea *>(rule.get()); area && m_geoLocators) {
        QObject::connect(m_geoLocators, &GeoLocatorHandling::hasChanged, area,
            &AutoLogArea::onGeoLocatorsChanged);
    }
}
