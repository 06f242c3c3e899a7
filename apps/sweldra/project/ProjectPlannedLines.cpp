#include "project/ProjectPlannedLines.h"

#include "decode/files/FileUtilities.h"
#include "math/StationedLine.h"
#include "store/Index.h"
#include "util/IProgress.h"

#include <vector>

void ProjectPlannedLines::clearAll()
{
    m_fileLines.clear();
    m_externalLines.clear();
}

void ProjectPlannedLines::syncFileLines(
    const Tvl::Sp::Index &index, Tvl::Util::IProgress *progress, int weight)
{
    if (!index.isOpen())
        return;
    std::vector<int32_t> gone;
    for (int32_t i = 0; i < m_fileLines.count(); ++i) {
        const int32_t id = m_fileLines.lineAt(i)->id();
        if (index.find(id) == index.end())
            gone.push_back(id);
    }
    for (int32_t id : gone)
        m_fileLines.removeLine(id);

    const int total = std::max<int>(1, int(index.fileCount()));
    int done = 0;
    for (auto it = index.entries().begin(); it != index.entries().end(); ++it, ++done) {
        if (progress)
            progress->setProgress(done * weight / total);
        const Tvl::Sp::FileEntry &entry = it->second;
        if (Tvl::Planning::PlannedLine *line = m_fileLines.findLine(entry.id)) {
            line->setEnabled(entry.enabled);
            continue;
        }
        Tvl::Math::StationedLine read;
        Tvl::Decode::plannedLineOfResultFile(read, index.getFilePath(it));
        const QString name = read.name().empty() ? QStringLiteral("<Empty>")
                                                 : QString::fromStdWString(read.name());
        Tvl::Planning::PlannedLine line(entry.id, name, read);
        line.setEnabled(entry.enabled);
        m_fileLines.addLine(line, false);
    }
}
