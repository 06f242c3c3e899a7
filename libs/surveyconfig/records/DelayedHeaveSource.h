#pragma once

#include "surveyconfig/ObservationDef.h"
#include "surveyconfig/records/TimeValueSeries.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/systems/SystemMotion.h"

namespace Tvl::SurveyConfig {

// What the delayed-heave logger keeps for one auxiliary system that delivers
// delayed heave: the systems and observations involved and the buffered
// real-time heave of the motion system.
struct DelayedHeaveSource
{
    DelayedHeaveSource() = default;
    DelayedHeaveSource(const SystemAuxiliary &auxiliary, const ObservationDef &delayedHeave,
        const SystemMotion &motion, const ObservationDef &motionHeave);

    // Of the last delayed-heave sample; 0 until the first.
    double time = 0.0;
    // The DelayedHeaveLatency value of that sample; 0 when it had none.
    double latency = 0.0;
    SystemAuxiliary auxSystem;
    ObservationDef delayedHeaveObs;
    // Default when the auxiliary system has no RealTimeHeave observation.
    ObservationDef realTimeHeaveObs;
    SystemMotion motionSystem;
    ObservationDef motionHeaveObs;
    TimeValueSeries samples;
};

} // namespace Tvl::SurveyConfig
