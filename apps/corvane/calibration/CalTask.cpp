#include "calibration/CalTask.h"

#include "project/LinePair.h"

#include "math/GeoTransformDummy.h"
#include "mbecalc/IRayTracer.h"
#include "mbecalc/engine/FootprintEngine.h"

void runCalTask(CalTask *task)
{
    if (!task || !task->soundVelocity || !task->calculator || !task->pair)
        return;
    Tvl::Math::GeoTransformDummy identity;
    Tvl::MbeCalc::FootprintEngine engine(
        task->vehicles, *task->soundVelocity, task->processingSettings, identity);
    std::vector<Tvl::MbeCalc::BeamEntry *> beams;
    beams.reserve(task->footprints.size());
    for (Tvl::MbeCalc::BeamEntry &beam : task->footprints)
        beams.push_back(&beam);
    engine.computeSingleBeams(beams, task->pings, task->systemId, nullptr);
    for (std::size_t i = 0; i < task->footprints.size(); ++i) {
        const Tvl::MbeCalc::BeamEntry &beam = task->footprints[i];
        if ((beam.flags & 0x00FF) == 0)
            task->calculator->addPoint(task->lines[i] == task->pair->nFileB, beam.footprintPosition());
    }
    task->result = task->calculator->calculate();
}
