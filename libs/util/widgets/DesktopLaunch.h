#pragma once

#include <QString>

// A file in the text editor or in the file manager, started apart from the program.
namespace Tvl::AppUtil {

// Whether the program started.
bool openInNotepad(const QString &path);
bool showInFileManager(const QString &path);

} // namespace Tvl::AppUtil
