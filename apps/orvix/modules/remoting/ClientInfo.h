#pragma once

#include <QByteArray>
#include <QString>

namespace Remoting {

// What a remote display says about itself in its Hello.
struct ClientInfo
{
    static constexpr qint32 FormatVersion = 1;

    qint32 registered = 1;
    QString clientName;
    QString computerName;
    QString userName;

    QByteArray toBytes() const;
    // False (record unchanged) for another format version or a short read.
    bool fromBytes(const QByteArray &bytes);
};

} // namespace Remoting
