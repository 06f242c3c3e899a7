/*
 * Copies the given systems and observations into a new source; time, latency, realTimeHeaveObs and
 * samples keep their defaults.
 */
#include "surveyconfig/records/DelayedHeaveSource.h"

namespace Tvl::SurveyConfig {

DelayedHeaveSource::DelayedHeaveSource(const SystemAuxiliary &auxiliary,
    const ObservationDef &delayedHeave, const SystemMotion &motion,
    const ObservationDef &motionHeave)
    : auxSystem(auxiliary)
    , delayedHeaveObs(delayedHeave)
    , motionSystem(motion)
    , motionHeaveObs(motionHeave)
{ }

} // namespace Tvl::SurveyConfig
