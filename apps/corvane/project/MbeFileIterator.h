#pragma once

#include <cstdint>
#include <vector>

class MbeFile;
class ProjectData;

// Walks the raw-file records of a project; disabled files only with include all.
class MbeFileIterator
{
public:
    // An empty list stands for every file.
    MbeFileIterator(const ProjectData &project, std::vector<int32_t> files, bool includeAll);

    MbeFile *next();
    MbeFile *currentFile() const { return m_currentFile; }

private:
    const ProjectData &m_project;
    MbeFile *m_currentFile = nullptr;
    std::vector<int32_t> m_files;
    bool m_includeAll = false;
    int32_t m_filePosition = -1;
    int32_t m_fileCount = 0;
};
