#pragma once

#include "data/IData.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>

namespace StreamBytes {

// Bytes from a hex text; blanks are skipped.
inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

inline QByteArray written(const Tvl::Data::IData &item, bool *ok = nullptr)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    const bool result = item.writeToStream(stream);
    if (ok)
        *ok = result;
    return bytes;
}

// Reads through a QBuffer as the remote link does; the stream's final status
// goes to status when given.
inline bool read(
    Tvl::Data::IData &item, const QByteArray &bytes, QDataStream::Status *status = nullptr)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    const bool result = item.readFromStream(stream);
    if (status)
        *status = stream.status();
    return result;
}

inline QByteArray int32(qint32 value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return bytes;
}

} // namespace StreamBytes
