#pragma once

#include "decode/formats/FormatDef.h"
#include "math/CRSDef.h"

#include <QString>

namespace Tvl::Util {
class IProgress;
}

namespace Tvl::Traject {

class Trajectory;

// Writes a grid trajectory through a user-defined ASCII format: one line per distinct time of
// the records the format needs, values interpolated to that time.
class ASCII_Export
{
public:
    ASCII_Export(const Decode::Fmt::FormatDef &format, const Math::CRSDef &crs);
    virtual ~ASCII_Export();

    // False when the format needs nothing, the trajectory lacks what it needs, the file cannot
    // be opened or the user cancels before the first line time.
    bool exportFile(const Trajectory &trajectory, const QString &fileName, Util::IProgress *progress);
    void neededData(bool &positions, bool &attitudes) const;

private:
    Decode::Fmt::FormatDef m_format;
    Math::CRSDef m_crs;
};

} // namespace Tvl::Traject
