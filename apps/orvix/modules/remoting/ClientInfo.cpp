#include "modules/remoting/ClientInfo.h"

#include "modules/remoting/RemoteMessage.h"

#include <QDataStream>

namespace Remoting {

QByteArray ClientInfo::toBytes() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(RemoteMessage::StreamVersion);
    stream << FormatVersion << registered << clientName << computerName << userName;
    return bytes;
}

bool ClientInfo::fromBytes(const QByteArray &bytes)
{
    QDataStream stream(bytes);
    stream.setVersion(RemoteMessage::StreamVersion);
    qint32 version = 0;
    stream >> version;
    if (version != FormatVersion)
        return false;
    ClientInfo read;
    stream >> read.registered >> read.clientName >> read.computerName >> read.userName;
    if (stream.status() != QDataStream::Ok)
        return false;
    *this = read;
    return true;
}

} // namespace Remoting
