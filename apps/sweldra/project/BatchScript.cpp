/*
 * Keeps a script as a list of parsed lines that is read from and written to a text file, and turns
 * a project line into the setup of an add-files run. Text reaches the list through addLine, from
 * load by way of parseLines, so one rule decides what is kept. createProjectSetup does not use the
 * list: it works on the one line it is given.
 */
#include "project/BatchScript.h"

#include "project/AddFilesSetup.h"

#include "util/FilePaths.h"
#include "util/TextFiles.h"

#include <QDir>
#include <QFileInfo>

bool BatchScript::load(const QString &path)
{
    clear();
    QStringList lines;
    if (!Tvl::Util::readTextLines(lines, path))
        return false;
    parseLines(lines);
    return true;
}

bool BatchScript::save(const QString &path) const
{
    QStringList lines;
    for (const BatchScriptLine &line : *this)
        lines.append(line.toText());
    return Tvl::Util::writeTextLines(path, lines);
}

void BatchScript::parseLines(const QStringList &lines)
{
    clear();
    for (const QString &text : lines)
        addLine(text);
}

bool BatchScript::addLine(const QString &text)
{
    BatchScriptLine line = BatchScriptLine::parse(text);
    // Tested before the header is added, so a dropped line leaves an empty script empty.
    if (line.parameters.empty())
        return false;
    if (empty())
        addHeader();
    push_back(std::move(line));
    return true;
}

void BatchScript::addHeader()
{
    BatchScriptLine header;
    header.command = QStringLiteral("#AutoScript");
    header.parameters = { { QStringLiteral("Version"), QStringLiteral("1") } };
    push_back(header);
}

bool BatchScript::createProjectSetup(
    const BatchScriptLine &line, AddFilesSetup &setup, QString *unreadable)
{
    if (line.command.compare(QLatin1String("#CreateProject"), Qt::CaseInsensitive) != 0)
        return false;
    const QString parent = line.value(QStringLiteral("ParentFolder"));
    const QString name = line.value(QStringLiteral("Name"));
    if (name.isEmpty() || parent.isEmpty() || !QFileInfo(parent).isDir())
        return false;
    // Built from defaults and assigned whole at the end, so options the caller's setup held before
    // are replaced too.
    AddFilesSetup made;
    bool isNumber = false;
    const double cellSize = line.value(QStringLiteral("GridCellSize")).toDouble(&isNumber);
    // Text that is no number also gives 1.0, while 0.5 is kept.
    made.gridCellSize = isNumber && cellSize != 0.0 ? cellSize : 1.0;
    made.newProject = true;
    made.parentFolder = parent;
    made.projectName = name;
    const QString folder = line.value(QStringLiteral("ImportFolder"));
    QString filter = line.value(QStringLiteral("Filter"));
    if (filter.isEmpty())
        filter = QStringLiteral("*.*");
    // Without an existing import folder the project is still set up, just with no files, and
    // unreadable is left as it was.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        const Tvl::Util::FolderFiles listed = Tvl::Util::listFolderFiles(folder, { filter }, true);
        for (const QString &file : listed.files)
            made.files.append(QDir::fromNativeSeparators(file));
        if (unreadable != nullptr)
            *unreadable = Tvl::Util::unreadableNamesText(folder, listed.unreadable);
    }
    setup = made;
    return true;
}
