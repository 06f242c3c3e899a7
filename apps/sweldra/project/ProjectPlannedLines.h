#pragma once

#include "planning/lines/PlannedLineList.h"

#include <QString>

class ProjectManagement;

namespace Tvl::Util {
class IProgress;
}

// The project's planned lines: one per point file that carries the line it was run on
// ("PlannedLines.csv") and the lines of another source ("PlannedLinesExternal.csv"). The project
// settings' planned-line mode picks which are used (0 none, 1 the point files', 2 the other
// source's) and may fix one line by id.
class ProjectPlannedLines
{
public:
    explicit ProjectPlannedLines(ProjectManagement *project);

    void load(Tvl::Util::IProgress *progress, int startPercent);
    void save() const;
    void clear();
    QString filePath(bool external) const;
    void updateFromProjectFiles(Tvl::Util::IProgress *progress, int startPercent);
    void setExternalLines(const Tvl::Planning::PlannedLineList &lines) { m_externalLines = lines; }
    // The line chainage and offset are measured along; null when none.
    const Tvl::Planning::PlannedLine *getActiveLine(int32_t id) const;
    Tvl::Planning::PlannedLineList linesToDraw() const;

    const Tvl::Planning::PlannedLineList &ownLines() const { return m_ownLines; }
    Tvl::Planning::PlannedLineList &ownLines() { return m_ownLines; }
    const Tvl::Planning::PlannedLineList &externalLines() const { return m_externalLines; }
    // Percent for file i of n within the ten percent that begin at the start percentage.
    static int progressValue(int index, int count, int startPercent);

private:
    int mode() const;
    int32_t selectedId() const;

    ProjectManagement *m_project;
    Tvl::Planning::PlannedLineList m_ownLines;
    Tvl::Planning::PlannedLineList m_externalLines;
};
