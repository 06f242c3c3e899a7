#pragma once

#include "mbecalc/tpu/BeamTpu.h"

#include <cstdint>
#include <vector>

namespace Tvl::MbeCalc {

class SystemTpuTable;
struct PingRecord;
struct SystemTpuParameters;

// Horizontal and vertical uncertainty (THU, TVU) of every sounding of a
// ping from the parameters of its system. The table must outlive the
// calculator.
class TpuCalculator
{
public:
    // calcMode as the TPU set-up's: 1 gives the positioning's quality
    // indicator, 2 the position errors, 3 the full model.
    TpuCalculator(const SystemTpuTable &table, std::int32_t calcMode);

    // One result per beam; false, and no results, when the table has no
    // entry for the system or the ping has no beams. An unknown mode gives
    // zero results.
    bool compute(std::int32_t systemId, const PingRecord &ping, int level);
    // compute, then the beams' thu and tvu; the beams stay as they were on
    // false.
    bool computeForPing(std::int32_t systemId, PingRecord &ping, int level);
    std::vector<BeamTpu> computeResults(std::int32_t systemId, const PingRecord &ping, int level);
    // A synthetic flat-bottom fan with an odd beam count (beamCount + 1 when
    // even); empty when the system has no entry.
    std::vector<BeamTpu> computeTestFan(std::int32_t systemId, int beamCount, double swathAngle,
        double soundVelocity, double depth, int level);

    const std::vector<BeamTpu> &results() const { return m_results; }
    std::int32_t calcMode() const { return m_calcMode; }

private:
    void computeFull(const SystemTpuParameters &p, const PingRecord &ping, int level);

    const SystemTpuTable &m_table;
    std::int32_t m_calcMode;
    std::vector<BeamTpu> m_results;
};

} // namespace Tvl::MbeCalc
