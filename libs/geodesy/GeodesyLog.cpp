#include "geodesy/GeodesyLog.h"

namespace Tvl {
namespace GDALWrapper {

Q_LOGGING_CATEGORY(lcGeodesy, "tvl.geodesy")

} // namespace GDALWrapper
} // namespace Tvl
