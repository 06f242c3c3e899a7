#include "logging/autolog/AutoLogArea.h"

#include "acquisition/settings/GlobalSettings.h"
#include "data/results/LineOffsetResult.h"
#include "logging/autolog/IAreaSource.h"

AutoLogArea::AutoLogArea(const IAreaSource *source, QObject *parent)
    : AutoLogBase(parent)
    , m_source(source)
{ }

void AutoLogArea::configure(const Tvl::SurveyConfig::SurveyConfiguration &,
    const Tvl::OrvixShared::GlobalSettings &settings)
{
    if (settings.AutoLogging == m_setup)
        return;
    m_setup = settings.AutoLogging;
    rebuildAreas();
}

void AutoLogArea::onGeoLocatorsChanged(int change)
{
    if (change == 1)
        rebuildAreas();
}

void AutoLogArea::rebuildAreas()
{
    std::vector<Tvl::Math::PolyLine3D> outlines;
    if (m_source != nullptr) {
        for (const auto &area : m_source->areas()) {
            if (m_setup.areaGeoLocatorIds.count(area.id) != 0 && area.outline.count() > 2)
                outlines.push_back(area.outline);
        }
    }
    Tvl::Math::PointInPolygon::buildList(m_areas, outlines, true);
}

AutoLogDecision AutoLogArea::evaluate(const Tvl::Data::IData &item)
{
    AutoLogDecision decision;
    const auto *offset = dynamic_cast<const Tvl::Data::LineOffsetResult *>(&item);
    if (offset == nullptr || !offset->offsetFlag)
        return decision;
    decision.valid = true;
    decision.time = offset->getTime();
    const Tvl::Math::Point3D position(offset->offsetEasting, offset->offsetNorthing, 0.0);
    bool inside = false;
    for (const auto &area : m_areas)
        inside = inside || area.containsPoint(position);
    decision.requestedState = inside ? AutoLogDecision::StateRecord : AutoLogDecision::StateStop;
    return decision;
}
