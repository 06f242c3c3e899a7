#pragma once

#include "planning/lines/PlannedLineList.h"

namespace Tvl::Sp {
class Index;
}
namespace Tvl::Util {
class IProgress;
}

// The planned lines of a project: one line per point file (id = file id) as the files carry
// them, and the lines of other sources.
class ProjectPlannedLines
{
public:
    const Tvl::Planning::PlannedLineList &fileLines() const { return m_fileLines; }
    const Tvl::Planning::PlannedLineList &externalLines() const { return m_externalLines; }
    int32_t fileLineCount() const { return m_fileLines.count(); }
    void setExternalLines(const Tvl::Planning::PlannedLineList &lines) { m_externalLines = lines; }
    void clearAll();

    // Lines of removed files go; known files' lines take the file's enabled flag; every other
    // file gets a line read from its point file ("<Empty>" and no vertices when it holds
    // none or cannot be read). weight: the percentage the walk over the files may report.
    void syncFileLines(const Tvl::Sp::Index &index, Tvl::Util::IProgress *progress, int weight);

private:
    Tvl::Planning::PlannedLineList m_fileLines;
    Tvl::Planning::PlannedLineList m_externalLines;
};
