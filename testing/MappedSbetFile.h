#pragma once

#include "util/MappedFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <cmath>
#include <cstring>

namespace Tvl::Testing {

// Bytes of one SBET record: 17 little-endian doubles.
constexpr qint64 sbetRecordSize = 17 * 8;

// An SBET file just past the size from which readers map it: records 0.01 s apart at 52 N 4 E,
// all else zero; false when it was not written whole.
inline bool writeMappedSbet(const QString &path)
{
    const qint64 count = Util::MappedFile::defaultThreshold / sbetRecordSize + 1000;
    QByteArray bytes(int(count * sbetRecordSize), '\0');
    for (qint64 i = 0; i < count; ++i) {
        // The test machine is little-endian, as the format.
        const double fields[3]
            = { 1.0 + double(i) * 0.01, 52.0 * M_PI / 180.0, 4.0 * M_PI / 180.0 };
        std::memcpy(bytes.data() + i * sbetRecordSize, fields, sizeof fields);
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace Tvl::Testing
