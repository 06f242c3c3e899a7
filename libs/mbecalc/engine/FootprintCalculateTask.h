#pragma once

#include "surveyconfig/settings/EsProcessingSettings.h"
#include "util/TaskBase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tvl::Math {
class IGeoTransform;
}

namespace Tvl::SurveyConfig {
class VehicleCollection;
}

namespace Tvl::MbeCalc {

class IRayTracer;
class SystemTpuTable;
struct PingRecord;

// Computes a share of a ping list on a pool thread with an engine of its own, built on its
// own copies of the ray tracer and the transform, so that tasks share no per-ping state.
class FootprintCalculateTask : public Util::TaskBase
{
public:
    // The vehicles and settings are only read and must outlive the task.
    FootprintCalculateTask(const SurveyConfig::VehicleCollection &vehicles,
        const IRayTracer &rayTracer,
        const std::vector<SurveyConfig::EsProcessingSettings> &processingSettings,
        const Math::IGeoTransform &geoTransform);
    ~FootprintCalculateTask() override;
    FootprintCalculateTask(const FootprintCalculateTask &) = delete;
    FootprintCalculateTask &operator=(const FootprintCalculateTask &) = delete;

    void setUncertaintySettings(const SystemTpuTable *parameters, int32_t calcMode);
    // Not owned; the pings of different tasks must be disjoint.
    std::vector<PingRecord *> &pings() { return m_pings; }
    const std::vector<PingRecord *> &pings() const { return m_pings; }

    void run(const std::atomic<bool> *cancel, Util::IOAccess *ioAccess,
        std::atomic<int> *progress) override;
    void clearResults() override;

private:
    std::vector<PingRecord *> m_pings;
    std::unique_ptr<IRayTracer> m_rayTracer;
    std::unique_ptr<Math::IGeoTransform> m_geoTransform;
    const SystemTpuTable *m_uncertaintyParameters = nullptr;
    int32_t m_calcMode = 3;
    const std::vector<SurveyConfig::EsProcessingSettings> &m_processingSettings;
    const SurveyConfig::VehicleCollection &m_vehicles;
};

// Pings per task when n pings are spread over the given number of threads: ceil(n / threads)
// each, the last task taking the rest.
std::vector<int> footprintChunkSizes(int pings, int threads);

} // namespace Tvl::MbeCalc
