#pragma once

#include "math/CRSDef.h"

#include <QString>

namespace Tvl::Util {
class IProgress;
}

namespace Tvl::Traject {

class Trajectory;

// Writes the usable positions of a grid trajectory as a GPX 1.1 track in WGS 84.
class GPX_Export
{
public:
    explicit GPX_Export(const Math::CRSDef &crs);
    virtual ~GPX_Export();

    // True when the whole file was written; a cancel writes nothing.
    bool exportFile(const Trajectory &trajectory, const QString &fileName, Util::IProgress *progress);

private:
    Math::CRSDef m_crs;
};

} // namespace Tvl::Traject
