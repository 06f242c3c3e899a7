#pragma once

#include <QString>

#include <cstdint>

namespace Tvl::Grid::Export {

// The output-file suffix of one area's export: "_" and the area's name made safe for a file
// name, or "_NoName" and the id when nothing of the name is left.
QString areaFileSuffix(const QString &areaName, int32_t areaId);

} // namespace Tvl::Grid::Export
