#pragma once

#include "decode/files/PlannedLine.h"

#include <QString>

namespace Tvl::Decode {

// What an exporter is told of the source file whose pings come next.
struct ExportSourceFile
{
    QString fileName; // with extension, without folder
    PlannedLine plannedLine; // empty when the file follows no line
};

} // namespace Tvl::Decode
