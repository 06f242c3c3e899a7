#include "project/ProjectPlannedLines.h"

#include "decode/files/FileTypes.h"
#include "decode/files/ReaderFactory.h"
#include "math/StationedLine.h"
#include "project/ProjectManagement.h"
#include "util/IProgress.h"

#include <QDir>

namespace {

// The line a point file carries; an empty one when it cannot be read.
Tvl::Math::StationedLine readPlannedLineFromFile(const QString &path, const Tvl::Math::CRSDef &crs)
{
    Tvl::Math::StationedLine line;
    const int type = Tvl::Decode::detectFileType(path);
    if (type == 0)
        return line;
    std::unique_ptr<Tvl::Decode::IResultFileReader> reader
        = Tvl::Decode::openResultFileReader(type, crs, true, false, false, nullptr);
    if (reader && reader->open(path))
        reader->plannedLine(line);
    return line;
}

} // namespace

ProjectPlannedLines::ProjectPlannedLines(ProjectManagement *project)
    : m_project(project)
{
}

int ProjectPlannedLines::mode() const
{
    return m_project->projectSettings().plannedLineMode;
}

int32_t ProjectPlannedLines::selectedId() const
{
    return m_project->projectSettings().plannedLineSelectedId;
}

QString ProjectPlannedLines::filePath(bool external) const
{
    return QDir::cleanPath(m_project->getProjectFolder() + QStringLiteral("/")
        + (external ? QStringLiteral("PlannedLinesExternal.csv")
                    : QStringLiteral("PlannedLines.csv")));
}

void ProjectPlannedLines::load(Tvl::Util::IProgress *progress, int startPercent)
{
    clear();
    m_ownLines.readFile(filePath(false));
    m_externalLines.readFile(filePath(true));
    updateFromProjectFiles(progress, startPercent);
}

void ProjectPlannedLines::save() const
{
    m_ownLines.writeFile(filePath(false));
    m_externalLines.writeFile(filePath(true));
}

void ProjectPlannedLines::clear()
{
    m_ownLines.clear();
    m_externalLines.clear();
}

int ProjectPlannedLines::progressValue(int index, int count, int startPercent)
{
    if (count <= 0)
        return startPercent;
    if (startPercent == 0)
        return 100 * index / count;
    return (100 * index / count + 100 * (startPercent / 10)) / 10;
}

void ProjectPlannedLines::updateFromProjectFiles(Tvl::Util::IProgress *progress, int startPercent)
{
    if (mode() == 0)
        return;
    const Tvl::Sp::Index &index = m_project->getIndex();
    for (int32_t i = m_ownLines.count() - 1; i >= 0; --i) {
        const Tvl::Planning::PlannedLine *line = m_ownLines.lineAt(i);
        if (line && index.find(line->id()) == index.end())
            m_ownLines.removeLine(line->id());
    }
    const int count = static_cast<int>(index.fileCount());
    int i = 0;
    for (auto it = index.entries().begin(); it != index.entries().end(); ++it, ++i) {
        const int32_t id = it->first;
        const bool enabled = it->second.enabled;
        if (Tvl::Planning::PlannedLine *line = m_ownLines.findLine(id)) {
            line->setEnabled(enabled);
        } else {
            const Tvl::Math::StationedLine read
                = readPlannedLineFromFile(index.getFilePath(it), index.getProjectCrs());
            QString name = QString::fromStdWString(read.name());
            if (name.isEmpty())
                name = QStringLiteral("<Empty>");
            Tvl::Planning::PlannedLine added(id, name, read);
            added.setEnabled(enabled);
            m_ownLines.addLine(added, false);
        }
        if (progress)
            progress->setProgress(progressValue(i, count, startPercent));
    }
}

const Tvl::Planning::PlannedLine *ProjectPlannedLines::getActiveLine(int32_t id) const
{
    switch (mode()) {
    case 1: {
        const int32_t wanted = selectedId() != 0 ? selectedId() : id;
        const Tvl::Planning::PlannedLine *line = m_ownLines.findLine(wanted);
        return line && line->hasGeometry() ? line : nullptr;
    }
    case 2:
        return m_externalLines.findLine(selectedId());
    default:
        return nullptr;
    }
}

Tvl::Planning::PlannedLineList ProjectPlannedLines::linesToDraw() const
{
    Tvl::Planning::PlannedLineList lines;
    const int32_t selected = selectedId();
    if (mode() == 1) {
        if (selected == 0)
            return m_ownLines;
        if (const Tvl::Planning::PlannedLine *line = m_ownLines.findLine(selected))
            lines.addLine(*line, false);
    } else if (mode() == 2) {
        if (const Tvl::Planning::PlannedLine *line = m_externalLines.findLine(selected))
            lines.addLine(*line, false);
    }
    return lines;
}
