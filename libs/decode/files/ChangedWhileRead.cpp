#include "decode/files/ChangedWhileRead.h"

#include "util/MappedRecords.h"

namespace Tvl::Decode {

QString changedWhileRead(const QString &path, qint64 at, const QString &what)
{
    return Util::changedWhileRead(path, at, what);
}

} // namespace Tvl::Decode
