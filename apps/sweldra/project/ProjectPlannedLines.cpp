#include "project/ProjectPlannedLines.h"

#include "decode/registry/FileUtilities.h"
#include "math/StationedLine.h"
#include "project/ProjectManagement.h"
#include "store/Index.h"
#include "util/IProgress.h"
#include "util/UnreadableFile.h"

#include <QDir>

#include <algorithm>
#include <vector>

ProjectPlannedLines::ProjectPlannedLines(ProjectManagement *project)
    : m_project(project)
{
}

int ProjectPlannedLines::mode() const
{
    return m_project ? m_project->projectSettings().plannedLineMode : 0;
}

int32_t ProjectPlannedLines::selectedId() const
{
    return m_project ? m_project->projectSettings().plannedLineSelectedId : 0;
}

void ProjectPlannedLines::clearAll()
{
    m_fileLines.clear();
    m_externalLines.clear();
    m_leftAsItIs[0] = m_leftAsItIs[1] = false;
}

QString ProjectPlannedLines::filePath(bool external) const
{
    const QString folder = m_project ? m_project->getProjectFolder() : QString();
    return QDir::cleanPath(folder + QStringLiteral("/")
        + (external ? QStringLiteral("PlannedLinesExternal.csv")
                    : QStringLiteral("PlannedLines.csv")));
}

void ProjectPlannedLines::readList(
    Tvl::Planning::PlannedLineList &list, bool external, QStringList *unread)
{
    namespace Unreadable = Tvl::Util::UnreadableFile;
    const QString path = filePath(external);
    QString error;
    // The refused file is copied aside: what was read of it is written over it now, and a
    // write that fails is told with the reason it was set aside.
    const Unreadable::Outcome outcome = Unreadable::readInPlace(
        path, [&](QString *reason) { return list.readFileForUpdate(path, reason); },
        [&](QString *reason) { return list.writeFile(path, reason); }, &error);
    m_leftAsItIs[external ? 1 : 0] = outcome == Unreadable::Outcome::Left;
    if (unread && outcome != Unreadable::Outcome::Read && outcome != Unreadable::Outcome::Missing)
        unread->append(error);
}

void ProjectPlannedLines::load(
    Tvl::Util::IProgress *progress, int startPercent, QStringList *unread)
{
    clearAll();
    if (!m_project)
        return;
    readList(m_fileLines, false, unread);
    readList(m_externalLines, true, unread);
    updateFromProjectFiles(progress, startPercent);
}

void ProjectPlannedLines::loadExternal(QStringList *unread)
{
    if (m_project)
        readList(m_externalLines, true, unread);
}

void ProjectPlannedLines::save() const
{
    write(nullptr);
}

bool ProjectPlannedLines::write(QStringList *failures) const
{
    if (!m_project)
        return true;
    const bool file = saveList(false, failures);
    const bool external = saveList(true, failures);
    return file && external;
}

bool ProjectPlannedLines::saveList(bool external, QStringList *failures) const
{
    if (m_leftAsItIs[external ? 1 : 0])
        return true;
    QString reason;
    if ((external ? m_externalLines : m_fileLines).writeFile(filePath(external), &reason))
        return true;
    if (failures != nullptr)
        failures->append(filePath(external) + QStringLiteral(": ") + reason);
    return false;
}

int ProjectPlannedLines::progressValue(int index, int count, int startPercent)
{
    if (count <= 0)
        return startPercent;
    if (startPercent == 0)
        return 100 * index / count;
    return (100 * index / count + 100 * (startPercent / 10)) / 10;
}

void ProjectPlannedLines::syncFileLines(
    const Tvl::Sp::Index &index, Tvl::Util::IProgress *progress, int weight)
{
    walkFiles(index, progress, [weight](int done, int total) { return done * weight / total; });
}

void ProjectPlannedLines::updateFromProjectFiles(Tvl::Util::IProgress *progress, int startPercent)
{
    if (mode() == 0 || !m_project)
        return;
    walkFiles(m_project->getIndex(), progress, [startPercent](int done, int total) {
        return progressValue(done, total, startPercent);
    });
}

void ProjectPlannedLines::walkFiles(const Tvl::Sp::Index &index, Tvl::Util::IProgress *progress,
    const std::function<int(int, int)> &percent)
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
            progress->setProgress(percent(done, total));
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

const Tvl::Planning::PlannedLine *ProjectPlannedLines::getActiveLine(int32_t id) const
{
    switch (mode()) {
    case 1: {
        const int32_t wanted = selectedId() != 0 ? selectedId() : id;
        const Tvl::Planning::PlannedLine *line = m_fileLines.findLine(wanted);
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
            return m_fileLines;
        if (const Tvl::Planning::PlannedLine *line = m_fileLines.findLine(selected))
            lines.addLine(*line, false);
    } else if (mode() == 2) {
        if (const Tvl::Planning::PlannedLine *line = m_externalLines.findLine(selected))
            lines.addLine(*line, false);
    }
    return lines;
}
