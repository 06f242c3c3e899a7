#pragma once

#include "mbecalc/tpu/SystemTpuParameters.h"

#include <cstdint>
#include <map>

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

namespace Tvl::MbeCalc {

// The uncertainty parameters of every sounding system of a survey
// configuration, by system id, with the factor that turns metres into the
// projection's coordinate units.
class SystemTpuTable
{
public:
    using EntryMap = std::map<std::int32_t, SystemTpuParameters>;

    SystemTpuTable() = default;
    explicit SystemTpuTable(const SurveyConfig::SurveyConfiguration &configuration);

    // Replaces every entry. Systems get an entry only while the TPU set-up is
    // enabled and holds parameter groups; laser systems never get one.
    void build(const SurveyConfig::SurveyConfiguration &configuration);

    // Null when the system has no entry.
    const SystemTpuParameters *find(std::int32_t systemId) const;
    SystemTpuParameters *find(std::int32_t systemId);
    void setEntry(std::int32_t systemId, const SystemTpuParameters &parameters);

    bool isEmpty() const { return m_entries.empty(); }
    const EntryMap &entries() const { return m_entries; }

    // 1 / metres per coordinate unit.
    double unitScale() const { return m_unitScale; }
    void setUnitScale(double unitScale) { m_unitScale = unitScale; }

private:
    EntryMap m_entries;
    double m_unitScale = 1.0;
};

} // namespace Tvl::MbeCalc
