#include "mbecalc/engine/FootprintCalculateTask.h"

#include "math/IGeoTransform.h"
#include "mbecalc/IRayTracer.h"
#include "mbecalc/engine/FootprintEngine.h"
#include "util/ProgressToAtomicInt.h"

#include <algorithm>

namespace Tvl::MbeCalc {

FootprintCalculateTask::FootprintCalculateTask(const SurveyConfig::VehicleCollection &vehicles,
    const IRayTracer &rayTracer,
    const std::vector<SurveyConfig::EsProcessingSettings> &processingSettings,
    const Math::IGeoTransform &geoTransform)
    : m_rayTracer(rayTracer.clone())
    , m_geoTransform(geoTransform.clone())
    , m_processingSettings(processingSettings)
    , m_vehicles(vehicles)
{ }

FootprintCalculateTask::~FootprintCalculateTask() = default;

void FootprintCalculateTask::setUncertaintySettings(const SystemTpuTable *parameters, int32_t calcMode)
{
    m_uncertaintyParameters = parameters;
    m_calcMode = calcMode;
}

void FootprintCalculateTask::run(
    const std::atomic<bool> *, Util::IOAccess *, std::atomic<int> *progress)
{
    Util::ProgressToAtomicInt toRunner(progress, nullptr);
    FootprintEngine engine(m_vehicles, *m_rayTracer, m_processingSettings, *m_geoTransform);
    if (m_uncertaintyParameters != nullptr)
        engine.setUncertaintySettings(m_uncertaintyParameters, m_calcMode);
    engine.compute(m_pings, progress != nullptr ? &toRunner : nullptr);
}

void FootprintCalculateTask::clearResults() { }

std::vector<int> footprintChunkSizes(int pings, int threads)
{
    std::vector<int> sizes;
    if (pings <= 0)
        return sizes;
    const int chunk = (pings + std::max(threads, 1) - 1) / std::max(threads, 1);
    for (int left = pings; left > 0; left -= chunk)
        sizes.push_back(std::min(chunk, left));
    return sizes;
}

} // namespace Tvl::MbeCalc
