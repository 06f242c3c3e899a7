#pragma once

#include <QString>
#include <QtGlobal>

namespace Tvl::Util {
class MappedFile;
}

namespace Tvl::Decode {

// For the user, of a file another program cut shorter while it was read (or whose disk went
// away): "<path> changed while it was read (cut shorter, or its disk went away): the <what>
// from byte <at> on were not read".
QString changedWhileRead(const QString &path, qint64 at, const QString &what);

// Whether the record [offset, offset + length) of the mapped file, read before the call, is
// still the file's: the zeros after a cut read without a fault. When not, error (while empty)
// names the file and the record, or where the file now ends if before.
bool recordIntact(const Util::MappedFile &file, qint64 offset, qint64 length, const QString &path,
    const QString &what, QString &error);
// For a reading that ended at offset: whether the file still ends where it did. When not,
// error (while empty) names the file and offset, or where the file now ends if before.
bool endsWhole(const Util::MappedFile &file, qint64 offset, const QString &path,
    const QString &what, QString &error);

} // namespace Tvl::Decode
