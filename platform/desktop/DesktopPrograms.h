#pragma once

#include <QString>
#include <QStringList>

// The desktop's text editor and file manager, started apart from the program. A path is always
// one argument of its own: no command line is put together and no shell reads it.
namespace Tvl::Platform {

// $VISUAL (its own words split off as further arguments), else xdg-open.
bool openInTextEditor(const QString &path);
// The folder of a file, or the folder itself, in the desktop's file manager (xdg-open).
bool openInFileManager(const QString &path);

} // namespace Tvl::Platform
