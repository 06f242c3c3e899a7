#pragma once

#include "modules/remoting/RemoteMessage.h"

#include <QDataStream>
#include <QString>

#include <memory>
#include <vector>

class QIODevice;

namespace Remoting {

class RecordAuthenticator;

// Cuts the records out of one connection's byte stream. Incomplete records
// stay buffered in the device until their last byte arrives; a record
// announcing more than the limit marks the connection as overrun, since
// waiting for it would buffer without bound. Once the link is proven every
// record must carry its authentication; the first that does not stops the
// reading for good.
class RemoteRecordReader
{
public:
    RemoteRecordReader(QIODevice *device, qint64 maximumPayloadBytes);
    ~RemoteRecordReader();

    // Every complete record now buffered (at most the given number, 0: no bound),
    // decompressed; bad ones dropped, or, once authenticated, the reading stopped at the
    // first bad one.
    std::vector<RemoteMessage> readAvailable(std::size_t mostRecords = 0);
    // The peer sent a record over the limit: drop the connection.
    bool overrun() const { return m_overrun; }
    void setMaximumPayloadBytes(qint64 bytes) { m_maximumPayload = bytes; }
    // Every record from now on is taken only with a trailer the authenticator accepts.
    void authenticate(std::unique_ptr<RecordAuthenticator> authenticator);
    // Why the connection must be dropped: a record failed its authentication. Empty while
    // every record passed.
    QString failure() const { return m_failure; }

private:
    bool announcesTooMuch(const QByteArray &head) const;
    std::vector<RemoteMessage> readPlain(std::size_t mostRecords);
    std::vector<RemoteMessage> readAuthenticated(std::size_t mostRecords);
    bool wantsMore(std::size_t read, std::size_t mostRecords) const;

    QIODevice *m_device;
    QDataStream m_stream;
    qint64 m_maximumPayload;
    bool m_overrun = false;
    std::unique_ptr<RecordAuthenticator> m_authenticator;
    QString m_failure;
};

} // namespace Remoting
