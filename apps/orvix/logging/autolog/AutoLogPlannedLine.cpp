#include "logging/autolog/AutoLogPlannedLine.h"

#include "acquisition/settings/GlobalSettings.h"
#include "data/results/LineOffsetResult.h"
#include "logging/autolog/IActiveLineSource.h"

#include <cmath>

AutoLogPlannedLine::AutoLogPlannedLine(const IActiveLineSource *source, QObject *parent)
    : AutoLogBase(parent)
    , m_source(source)
{
    takeActiveLine();
}

void AutoLogPlannedLine::configure(const Tvl::SurveyConfig::SurveyConfiguration &,
    const Tvl::OrvixShared::GlobalSettings &settings)
{
    if (settings.AutoLogging == m_setup)
        return;
    m_setup = settings.AutoLogging;
    computeRange();
}

void AutoLogPlannedLine::onPlanningChanged(int flags)
{
    if (flags == 0)
        return;
    takeActiveLine();
    computeRange();
}

void AutoLogPlannedLine::takeActiveLine()
{
    m_activeLine = m_source != nullptr ? m_source->activeLine() : Tvl::Decode::PlannedLine();
}

void AutoLogPlannedLine::computeRange()
{
    m_startDistance = m_setup.UseSOLOffset ? -m_setup.SOLOffset : 0.0;
    m_endDistance = m_activeLine.totalLength + (m_setup.UseEOLOffset ? m_setup.EOLOffset : 0.0);
}

AutoLogDecision AutoLogPlannedLine::evaluate(const Tvl::Data::IData &item)
{
    AutoLogDecision decision;
    const auto *offset = dynamic_cast<const Tvl::Data::LineOffsetResult *>(&item);
    if (offset == nullptr || m_activeLine.lineId == 0 || offset->lineId != m_activeLine.lineId)
        return decision;
    decision.valid = true;
    decision.time = offset->getTime();
    const bool onTrack = std::abs(offset->distanceAcrossLine) <= m_setup.MaxOfftrack;
    const bool inRange
        = offset->distanceAlongLine > m_startDistance && offset->distanceAlongLine < m_endDistance;
    decision.requestedState
        = onTrack && inRange ? AutoLogDecision::StateRecord : AutoLogDecision::StateStop;
    return decision;
}
