#pragma once

#include "decode/files/TvlFileHeader.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace Tvl::Decode {

// The header of one own file, the all-zero header when the suffix does not name an own
// file ("TVL" in it) or the file does not give 256 bytes.
TvlFileHeader readFileHeader(const QString &path);
// The readable headers of the files, in list order.
std::vector<TvlFileHeader> readFileHeaders(const QStringList &paths);

} // namespace Tvl::Decode
