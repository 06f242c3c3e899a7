#include "geodesy/widgets/IPolygonExportPrompts.h"

namespace Tvl {
namespace GDALWrapper {

IPolygonExportPrompts::~IPolygonExportPrompts() = default;

} // namespace GDALWrapper
} // namespace Tvl
