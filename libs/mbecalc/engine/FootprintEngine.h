#pragma once

#include "mbecalc/engine/FootprintSensorEntry.h"
#include "surveyconfig/settings/EsProcessingSettings.h"

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace Tvl::Math {
class IGeoTransform;
}

namespace Tvl::SurveyConfig {
class VehicleCollection;
}

namespace Tvl::Util {
class IProgress;
}

namespace Tvl::MbeCalc {

class IRayTracer;
class SystemTpuTable;
struct BeamEntry;
struct PingRecord;

// Computes the footprints of pings that carry their navigation: per beam the
// launch direction, the path of the sound (ray traced through the profile or
// straight), the offset from the transmitter, the receiver correction, the
// uncertainties and the blocking. One entry per sounding observation of the
// vehicles, keyed by the observation id that the footprint calculator puts
// into the ping. Must not outlive the vehicles, the ray tracer, the transform
// or the uncertainty table; used by one thread.
class FootprintEngine
{
public:
    using EntryMap = std::map<int32_t, FootprintSensorEntry>;

    // Settings are copied. Without any settings every entry takes the defaults
    // for its system's kind.
    FootprintEngine(const SurveyConfig::VehicleCollection &vehicles, IRayTracer &rayTracer,
        const std::vector<SurveyConfig::EsProcessingSettings> &processingSettings,
        Math::IGeoTransform &geoTransform);
    ~FootprintEngine();
    FootprintEngine(const FootprintEngine &) = delete;
    FootprintEngine &operator=(const FootprintEngine &) = delete;

    // The table stays the caller's; null for none.
    void setUncertaintySettings(const SystemTpuTable *parameters, int32_t mode);

    // A ping whose observation has no entry, without beams or whose profile
    // cannot be prepared is marked invalid.
    void compute(const std::vector<PingRecord *> &pings, Util::IProgress *progress = nullptr);
    // The same, spread over the global pool's threads: one task per thread, each with an
    // engine on its own copies of the ray tracer and the transform. No uncertainties are
    // computed this way. Returns once every ping is done.
    void computeParallel(const std::vector<PingRecord *> &pings, const QString &text,
        Util::IProgress *progress = nullptr);
    // Each beam computed alone with its own ping, by the entry of that head.
    void computeSingleBeams(const std::vector<BeamEntry *> &beams,
        const std::vector<PingRecord *> &pings, int32_t setupId, Util::IProgress *progress);

    const EntryMap &entries() const { return m_entries; }
    const std::vector<SurveyConfig::EsProcessingSettings> &processingSettings() const
    {
        return m_processingSettings;
    }
    int32_t uncertaintyMode() const { return m_uncertaintyMode; }

private:
    void buildEntries();
    void addEntry(int32_t key, int32_t systemId, bool isLaser,
        const SurveyConfig::TransducerSetup &setup, const SurveyConfig::Vehicle &vehicle);
    FootprintSensorEntry *findEntry(int32_t observationId);
    void computePing(BeamEntry *beams, int count, PingRecord &ping,
        const FootprintSensorEntry &entry, Util::IProgress *progress);

    EntryMap m_entries;
    EntryMap::iterator m_lastEntry;
    const SurveyConfig::VehicleCollection &m_vehicles;
    std::vector<SurveyConfig::EsProcessingSettings> m_processingSettings;
    const SystemTpuTable *m_uncertaintyParameters = nullptr;
    int32_t m_uncertaintyMode = 3;
    Math::IGeoTransform &m_geoTransform;
    IRayTracer &m_rayTracer;
};

} // namespace Tvl::MbeCalc
