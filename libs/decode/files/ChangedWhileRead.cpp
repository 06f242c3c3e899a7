#include "decode/files/ChangedWhileRead.h"

#include "util/MappedFile.h"
#include "util/MappedRecords.h"

#include <algorithm>

namespace Tvl::Decode {

QString changedWhileRead(const QString &path, qint64 at, const QString &what)
{
    return Util::changedWhileRead(path, at, what);
}

bool recordIntact(const Util::MappedFile &file, qint64 offset, qint64 length, const QString &path,
    const QString &what, QString &error)
{
    const qint64 end = file.endNow();
    if (offset + length <= end)
        return true;
    if (error.isEmpty())
        error = changedWhileRead(path, std::min(offset, end), what);
    return false;
}

bool endsWhole(const Util::MappedFile &file, qint64 offset, const QString &path,
    const QString &what, QString &error)
{
    const qint64 end = file.endNow();
    if (end >= file.size())
        return true;
    if (error.isEmpty())
        error = changedWhileRead(path, std::min(offset, end), what);
    return false;
}

} // namespace Tvl::Decode
