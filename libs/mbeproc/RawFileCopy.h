#pragma once

#include <QString>

namespace Tvl::MbeProc {

// Copies the own raw file of a raw file (same folder and base name, ".tvlraw") into the
// result file's folder under its own name. False when there is no such raw file, a file of
// that name is there already, or the copy fails; nothing existing is ever replaced.
bool copyRawFileBesideResult(const QString &rawFilePath, const QString &resultFilePath);

} // namespace Tvl::MbeProc
