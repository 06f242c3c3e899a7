#pragma once

#include <QString>

// The programs' default folders (log, project, grid, export) in the user's standard places.
namespace Tvl::Util {

// The user's documents folder as the platform names it; the home folder where it names none.
// Only the path: nothing is made.
QString documentsFolder();

// Makes the folder with its parents when missing. Empty when it exists afterwards; otherwise
// the reason, with the folder's path.
QString makeFolder(const QString &folder);

// The documents folder, made at first use; a folder that cannot be made is told on the console
// once a process, the reason also handed to newProblem (that once only), and the path is given
// all the same, so that the user's own checks name it.
QString madeDocumentsFolder(QString *newProblem = nullptr);

} // namespace Tvl::Util
