#include "decode/las/IPointExporter.h"

namespace Tvl::Decode {

IPointExporter::~IPointExporter() = default;

} // namespace Tvl::Decode
