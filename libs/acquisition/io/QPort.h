#pragma once

#include "acquisition/io/ReadResult.h"
#include "acquisition/packetizers/DataMessage.h"

#include <QObject>
#include <QString>

namespace Tvl::SurveyConfig::Devices {
struct sPortProperties;
}

namespace Tvl::IO {

class IPacketizer;

// The object through which a device's bytes are read and written. An I/O
// thread drives one port: it gives it a packetizer, opens it, reads it on
// every hasNewData and writes the queued messages to it. A port cuts nothing
// itself; its clone of the packetizer does.
class QPort : public QObject
{
    Q_OBJECT

public:
    QPort();
    ~QPort() override;

    virtual bool isPseudoPort() const;
    // Keeps a clone and drops the packetizer held before.
    virtual void setPacketizer(const IPacketizer &packetizer) = 0;
    // Opening an open port closes it first.
    virtual bool open(const SurveyConfig::Devices::sPortProperties &properties) = 0;
    virtual bool close() = 0;
    virtual bool isOpen() const = 0;
    // Called by the I/O thread just before it stops.
    virtual void stopHook();
    // For ports of drivers; the I/O layer never calls it.
    virtual void spareHook();
    // Takes what has arrived since the last read; never blocks.
    virtual sReadResult read() = 0;
    virtual bool write(const DataMessage &message) = 0;
    // The port id of the definition of the last open, 0 before.
    virtual qint32 portId() const = 0;

signals:
    void hasNewData();
    void portIsConnected();
    void portIsDisconnected();
    void portError(qint32 nErrorCode, const QString &sError);
};

} // namespace Tvl::IO
