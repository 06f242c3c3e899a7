#include "project/SweldraHandOff.h"

#include "project/ProjectFile.h"

#include "platform/desktop/LocalProgram.h"
#include "plugin/BatchScriptLine.h"
#include "util/TextFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <vector>

QString SweldraHandOff::scriptLine(const ProjectFile &project)
{
    const QString exportFolder = project.projectFolder + QStringLiteral("/Export");
    // A script's value holds no "," and no "=": the name goes without them, or not at all.
    QString name = project.baseName() + QStringLiteral("_Sweldra");
    name.remove(QLatin1Char(',')).remove(QLatin1Char('='));
    return makeCreateProject(project.projectFolder, name,
        project.displaySettings.CellSize, exportFolder, QStringLiteral("*.tvlres"))
        .toText();
}

QString SweldraHandOff::scriptPath()
{
    // Appended without a separator: the script lies beside the data folder, not in it.
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
        + QStringLiteral("ToSWScript.txt");
}

bool SweldraHandOff::writeScript(const QString &path, const QString &line)
{
    // A fresh account may not have the data folder's parent yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return Tvl::Util::writeTextLines(path, QStringList { line });
}

QString SweldraHandOff::findProgram(const QString &programFolder)
{
    QDir above(programFolder);
    if (!above.cdUp())
        return QString();
    const QString name = Tvl::Platform::localProgramName(QStringLiteral("Sweldra.exe"));
    std::vector<QFileInfo> found;
    QDirIterator it(above.absolutePath(), QStringList { name }, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        found.push_back(it.fileInfo());
    }
    if (found.empty())
        return QString();
    std::stable_sort(found.begin(), found.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.lastModified() < b.lastModified();
    });
    return found.back().absoluteFilePath();
}

SweldraHandOff::eStart SweldraHandOff::start(const ProjectFile &project, const QString &programFolder)
{
    const QString script = scriptPath();
    if (!writeScript(script, scriptLine(project)))
        return ScriptNotWritten;
    const QString program = findProgram(programFolder);
    if (program.isEmpty())
        return ProgramNotFound;
    return QProcess::startDetached(program, QStringList { script }) ? Started : StartFailed;
}
