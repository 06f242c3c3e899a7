#pragma once

#include "calibration/IPairQualityCalculator.h"

#include "math/RotationDef.h"
#include "mbecalc/ping/BeamEntry.h"
#include "surveyconfig/settings/EsProcessingSettings.h"
#include "surveyconfig/vehicle/VehicleCollection.h"

#include <cstdint>
#include <memory>
#include <vector>

struct sLinePair;

namespace Tvl::MbeCalc {
class IRayTracer;
struct PingRecord;
} // namespace Tvl::MbeCalc

// One candidate evaluation of a calibration step: the footprints of a pair inside one area,
// recomputed with the candidate angles and scored. Runs on a pool thread; writes only itself.
struct CalTask
{
    int32_t parameter = 1;
    const sLinePair *pair = nullptr;
    Tvl::Math::sRotationDef angles;
    PairQualityResult result;
    std::shared_ptr<IPairQualityCalculator> calculator;
    std::vector<Tvl::MbeCalc::BeamEntry> footprints;
    std::vector<Tvl::MbeCalc::PingRecord *> pings;
    // The file index of each footprint's line.
    std::vector<int32_t> lines;
    Tvl::SurveyConfig::VehicleCollection vehicles;
    std::vector<Tvl::SurveyConfig::EsProcessingSettings> processingSettings;
    int32_t systemId = 0;
    // This task's own copy of the project's sound-velocity model.
    std::unique_ptr<Tvl::MbeCalc::IRayTracer> soundVelocity;
};

void runCalTask(CalTask *task);
