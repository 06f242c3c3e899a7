/*
 * Writes and reads a record in one fixed field order and switches its payload between plain and
 * compressed; write() and read() must change together, field for field.
 */
#include "modules/remoting/RemoteMessage.h"

#include <QDataStream>

namespace Remoting {

RemoteMessage::RemoteMessage(qint32 client)
    : clientId(client)
{ }

RemoteMessage::~RemoteMessage() = default;

bool RemoteMessage::write(QDataStream &stream) const
{
    // The byte array brings its own length word, so the size goes out twice: 8+4+4+4+4+8+4+4+4 =
    // 44 bytes come before the payload and 2 after it, the 46 of FramingBytes.
    stream << quint64(Magic) << FormatVersion << type << reserved << clientId << time
           << compressionLevel << qint32(payload.size()) << payload
           << quint16(qChecksum(payload.constData(), uint(payload.size())));
    return stream.status() == QDataStream::Ok;
}

QByteArray RemoteMessage::toBytes() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(StreamVersion);
    write(stream);
    return bytes;
}

bool RemoteMessage::read(QDataStream &stream)
{
    *this = RemoteMessage();
    quint64 magic = 0;
    stream >> magic;
    if (magic != Magic)
        return false;
    qint32 version = 0;
    stream >> version;
    if (version != FormatVersion)
        return false;
    qint32 size = 0;
    quint16 checksum = 0;
    stream >> type >> reserved >> clientId >> time >> compressionLevel >> size >> payload
        >> checksum;
    return stream.status() == QDataStream::Ok && size == payload.size()
        && checksum == qChecksum(payload.constData(), uint(payload.size()));
}

void RemoteMessage::setCompression(int level)
{
    if (level == compressionLevel)
        return;
    // Inflate first: going from level 6 to 9 would otherwise compress bytes that are compressed
    // already.
    decompress();
    if (level != 0)
        payload = qCompress(payload, level);
    compressionLevel = level;
}

void RemoteMessage::decompress()
{
    if (compressionLevel == 0)
        return;
    payload = qUncompress(payload);
    compressionLevel = 0;
}

} // namespace Remoting
