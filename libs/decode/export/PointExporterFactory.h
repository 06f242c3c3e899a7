#pragma once

#include "math/CRSDef.h"

#include <memory>

namespace Tvl::Decode {

class ICodecOptions;
class IPointExporter;

// The exporter of a point-file kind (its file-type number), given the project's coordinate
// system from which geographic positions are derived; null for a kind without one.
std::unique_ptr<IPointExporter> createPointExporter(
    int fileKind, const Math::CRSDef &projectCrs, const ICodecOptions *options = nullptr);

} // namespace Tvl::Decode
