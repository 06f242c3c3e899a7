/*
 * Steps through pings with two nested positions, one in the file list and one in the current file.
 * next() first uses up the current file, then looks for the next usable one and starts over with
 * it. Both positions begin at -1, so next() must succeed once before currentPing() gives a ping.
 */
#include "project/BeamContainerIterator.h"

#include "project/ProjectData.h"

BeamContainerIterator::BeamContainerIterator(const ProjectData &project,
    std::vector<int32_t> files, bool includeAll, int32_t headFilter)
    : m_project(project)
    , m_files(std::move(files))
    , m_includeAll(includeAll)
    , m_headFilter(headFilter)
    , m_fileCount(static_cast<int32_t>(m_files.size()))
{
}

bool BeamContainerIterator::accepted(const Tvl::MbeCalc::PingRecord &ping) const
{
    // Include all lifts only the validity test; the head filter still applies.
    return (ping.valid != 0 || m_includeAll)
        && (m_headFilter == -1 || m_headFilter == ping.observationId);
}

int32_t BeamContainerIterator::currentFileIndex() const
{
    if (m_filePosition < 0 || m_filePosition >= m_fileCount)
        return -1;
    return m_files[static_cast<std::size_t>(m_filePosition)];
}

bool BeamContainerIterator::next()
{
    // Once the list is used up, further calls keep returning false.
    if (m_filePosition >= m_fileCount)
        return false;
    for (;;) {
        if (m_filePosition >= 0) {
            MbeFile *file = m_project.file(m_files[static_cast<std::size_t>(m_filePosition)]);
            while (file && m_pingPosition < m_lastPing) {
                ++m_pingPosition;
                m_currentPing = &file->pings[static_cast<std::size_t>(m_pingPosition)];
                if (accepted(*m_currentPing))
                    return true;
            }
        }
        ++m_filePosition;
        while (m_filePosition < m_fileCount) {
            const MbeFile *file = m_project.file(m_files[static_cast<std::size_t>(m_filePosition)]);
            if (file && (file->used != 0 || m_includeAll))
                break;
            ++m_filePosition;
        }
        if (m_filePosition >= m_fileCount) {
            m_currentPing = nullptr;
            return false;
        }
        m_pingPosition = -1;
        // A file without pings gives -1 here, so the ping loop is skipped and the search moves on.
        m_lastPing = static_cast<int32_t>(
                         m_project.file(m_files[static_cast<std::size_t>(m_filePosition)])->pings.size())
            - 1;
    }
}
