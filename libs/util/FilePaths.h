#pragma once

#include <QString>

// File name and path helpers. "Extension" is the text after the last "." of the whole
// text, also when that "." lies in a folder name.
namespace Tvl::Util {

// The text after the last "." when that "." is at position 1 or later, else empty.
QString fileExtension(const QString &name);
// With the flag set, a path that has an extension comes back unchanged; otherwise the text
// from the last "." (at position 1 or later) is replaced by "." and the extension, which
// is appended when there is no such ".". The extension is given without a dot.
QString withExtension(const QString &path, const QString &extension, bool keepExisting);
// Qt's clean form of folder + "/" + name.
QString joinPath(const QString &folder, const QString &name);
// Trimmed, without : * ? " < > | / \ and without control and non-Latin-1 characters.
QString sanitizeFileName(const QString &name);

} // namespace Tvl::Util
