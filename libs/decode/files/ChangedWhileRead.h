#pragma once

#include <QString>
#include <QtGlobal>

namespace Tvl::Decode {

// For the user, of a file another program cut shorter while it was read (or whose disk went
// away): "<path> changed while it was read (cut shorter, or its disk went away): the <what>
// from byte <at> on were not read".
QString changedWhileRead(const QString &path, qint64 at, const QString &what);

} // namespace Tvl::Decode
