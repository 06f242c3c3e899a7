/*
 * Adds a beam level to the ping walk: takePing() fetches the next accepted ping, and next() goes
 * through its beams before asking for another.
 */
#include "project/BeamIterator.h"

#include "mbecalc/ping/PingRecord.h"

BeamIterator::BeamIterator(const ProjectData &project, std::vector<int32_t> files,
    bool includeAll, int32_t headFilter, bool includeRejected)
    : BeamContainerIterator(project, std::move(files), includeAll, headFilter)
    , m_includeRejected(includeRejected)
{
    takePing();
}

void BeamIterator::takePing()
{
    // The qualified name is needed, since a plain next() would call the beam version, which calls
    // takePing() again.
    m_beamPing = BeamContainerIterator::next() ? currentPing() : nullptr;
    m_beamPosition = -1;
    m_lastBeam = m_beamPing ? m_beamPing->beamCount() - 1 : -1;
}

bool BeamIterator::next()
{
    for (;;) {
        while (m_beamPing && m_beamPosition < m_lastBeam) {
            ++m_beamPosition;
            m_currentBeam = &m_beamPing->beams[static_cast<std::size_t>(m_beamPosition)];
            // Only the low byte rejects: flags 0x0100 pass, 0x0101 do not.
            if ((m_currentBeam->flags & 0x00FF) == 0 || m_includeRejected)
                return true;
        }
        takePing();
        if (!m_beamPing) {
            m_currentBeam = nullptr;
            return false;
        }
    }
}
