#pragma once

#include <QString>

namespace Tvl::Math {
class PolyLine3D;
}

namespace Tvl::Util {

// One "x,y,z" line per vertex with the given decimals, ended by CR LF.
bool writePointsXyz(const QString &path, const Tvl::Math::PolyLine3D &line, int decimals);

} // namespace Tvl::Util
