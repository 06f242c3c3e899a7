#pragma once

#include <QString>
#include <QtGlobal>

namespace Tvl::Testing {

// What a reader tells of a file another program cut shorter while it was read.
inline QString changedWhileReadText(const QString &path, const QString &what, qint64 at)
{
    return path
        + QStringLiteral(" changed while it was read (cut shorter, or its disk went away): the %1 "
                         "from byte %2 on were not read")
              .arg(what)
              .arg(at);
}

} // namespace Tvl::Testing
