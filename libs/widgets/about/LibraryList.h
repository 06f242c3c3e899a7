#pragma once

#include <QString>

#include <utility>
#include <vector>

class QTextStream;

namespace Tvl::Widgets {

// (library name, licence text)
using LibraryEntry = std::pair<QString, QString>;

// Reads the library list file: per library a header line holding "[Lib", then "]", a blank
// and the name, one skipped line, the licence text and an empty line; "[End of Libs]" ends
// the list.
std::vector<LibraryEntry> readLibraryList(QTextStream &stream);
// The list in the file, read as UTF-8; none when the file cannot be opened.
std::vector<LibraryEntry> readLibraryListFile(const QString &path);
// The file "/3RD PARTY LICENSES.txt" in the application folder.
std::vector<LibraryEntry> readApplicationLibraryList();

} // namespace Tvl::Widgets
