#pragma once

#include <cstdint>
#include <vector>

namespace Tvl::MbeCalc {
struct PingRecord;
} // namespace Tvl::MbeCalc

class ProjectData;

// Walks the pings of a list of project files, forward only. Accepts a ping when it is valid
// (or include all) and its head matches (-1: every head); include all also visits disabled
// files. The project must not change while it is used.
class BeamContainerIterator
{
public:
    BeamContainerIterator(const ProjectData &project, std::vector<int32_t> files, bool includeAll,
        int32_t headFilter);
    virtual ~BeamContainerIterator() = default;

    bool next();
    Tvl::MbeCalc::PingRecord *currentPing() const { return m_currentPing; }
    // The project index of the file of the current ping; -1 past the list.
    int32_t currentFileIndex() const;
    int32_t currentPingIndex() const { return m_pingPosition; }

protected:
    const ProjectData &m_project;

private:
    bool accepted(const Tvl::MbeCalc::PingRecord &ping) const;

    Tvl::MbeCalc::PingRecord *m_currentPing = nullptr;
    std::vector<int32_t> m_files;
    bool m_includeAll = false;
    int32_t m_headFilter = -1;
    int32_t m_filePosition = -1;
    int32_t m_fileCount = 0;
    int32_t m_lastPing = -1;
    int32_t m_pingPosition = -1;
};
