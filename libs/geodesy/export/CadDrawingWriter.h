#pragma once

#include "math/CRSDef.h"

#include <QString>

namespace Tvl {
namespace Util {
struct CadObjectCollection;
}

namespace GDALWrapper {

// Writes painted drawing objects to a vector file (DXF and the other OGR drivers): an object
// whose shortest line has one vertex and that has a name becomes a text, any other object a
// line in its pen colour. False when the file cannot be made or a feature is refused.
bool writeCadDrawing(const QString &path, const QString &driverName, const Math::CRSDef &crs,
    const Util::CadObjectCollection &objects);

} // namespace GDALWrapper
} // namespace Tvl
