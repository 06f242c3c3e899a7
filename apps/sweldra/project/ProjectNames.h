#pragma once

#include <QString>

// The rules a new project's name and parent folder follow, whoever names the project (the
// add-files wizard, a start-up script): the name becomes a folder and the names of its files.
namespace ProjectNames {

// Why the name cannot be a project's; empty when it can.
QString nameFault(const QString &name);
// Why no project of the name can be made in the folder; empty when it can.
QString folderFault(const QString &parentFolder, const QString &name);
// The folder holds a project of the name (on a disk that ignores case, of any spelling of it).
bool projectExists(const QString &parentFolder, const QString &name);
// A free name in the folder: the name itself, or its digits replaced by 1, 2, 3, ...
QString freeName(const QString &parentFolder, const QString &name);

} // namespace ProjectNames
