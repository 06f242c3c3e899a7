#pragma once

#include "project/BeamContainerIterator.h"

namespace Tvl::MbeCalc {
struct BeamEntry;
} // namespace Tvl::MbeCalc

// Walks the beams of the pings a ping walk accepts; rejected beams only with include
// rejected.
class BeamIterator : public BeamContainerIterator
{
public:
    BeamIterator(const ProjectData &project, std::vector<int32_t> files, bool includeAll,
        int32_t headFilter, bool includeRejected);

    bool next();
    Tvl::MbeCalc::BeamEntry *currentBeam() const { return m_currentBeam; }
    Tvl::MbeCalc::PingRecord *beamPing() const { return m_beamPing; }
    int32_t currentBeamIndex() const { return m_beamPosition; }

private:
    void takePing();

    Tvl::MbeCalc::PingRecord *m_beamPing = nullptr;
    Tvl::MbeCalc::BeamEntry *m_currentBeam = nullptr;
    int32_t m_beamPosition = -1;
    int32_t m_lastBeam = -1;
    bool m_includeRejected = false;
};
