#pragma once

#include "data/IData.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>

namespace Tvl::Data::Testing {

// Bytes from a hex text; blanks and other separators are skipped.
inline QByteArray hexBytes(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}

inline QByteArray writtenBytes(const IData &item, bool *ok = nullptr)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    const bool written = item.writeToStream(stream);
    if (ok)
        *ok = written;
    return bytes;
}

// Reads the item from the bytes through a QBuffer, as files and the bus do.
inline bool readFromBytes(IData &item, const QByteArray &bytes)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    return item.readFromStream(stream);
}

} // namespace Tvl::Data::Testing
