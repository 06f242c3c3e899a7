#include "decode/files/ChangedWhileRead.h"

namespace Tvl::Decode {

QString changedWhileRead(const QString &path, qint64 at, const QString &what)
{
    return QStringLiteral("%1 changed while it was read (cut shorter, or its disk went away): "
                          "the %2 from byte %3 on were not read")
        .arg(path, what)
        .arg(at);
}

} // namespace Tvl::Decode
