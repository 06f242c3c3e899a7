#pragma once

#include "modules/remoting/RemoteMessage.h"

#include <QDataStream>

#include <vector>

class QIODevice;

namespace Remoting {

// Cuts the records out of one connection's byte stream. Incomplete records
// stay buffered in the device until their last byte arrives; a record
// announcing more than the limit marks the connection as overrun, since
// waiting for it would buffer without bound.
class RemoteRecordReader
{
public:
    RemoteRecordReader(QIODevice *device, qint64 maximumPayloadBytes);

    // Every complete record now buffered (at most the given number, 0: no bound),
    // decompressed; bad ones dropped.
    std::vector<RemoteMessage> readAvailable(std::size_t mostRecords = 0);
    // The peer sent a record over the limit: drop the connection.
    bool overrun() const { return m_overrun; }
    void setMaximumPayloadBytes(qint64 bytes) { m_maximumPayload = bytes; }

private:
    bool announcesTooMuch() const;

    QIODevice *m_device;
    QDataStream m_stream;
    qint64 m_maximumPayload;
    bool m_overrun = false;
};

} // namespace Remoting
