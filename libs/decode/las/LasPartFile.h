#pragma once

#include <QString>

namespace Tvl::Decode {

// A file written under a hidden name beside its target and moved over it once complete, so
// that a failed export leaves the earlier file as it was.
class LasPartFile
{
public:
    static QString partPathFor(const QString &target);
    // Moves the part over the target; on failure the part is removed and error says why.
    static bool replace(const QString &part, const QString &target, QString &error);
};

} // namespace Tvl::Decode
