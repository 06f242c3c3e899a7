#pragma once

#include "acquisition/io/QPort.h"

#include <QByteArray>
#include <mutex>

#include <atomic>
#include <deque>

namespace Tvl::IO {

// A port without a device: a driver pushes byte blocks into it, from its own
// thread, and every block becomes one packet on the data path.
class PortPseudo : public QPort
{
    Q_OBJECT

public:
    PortPseudo();
    ~PortPseudo() override;

    bool isPseudoPort() const override;
    // A pseudo port never cuts.
    void setPacketizer(const IPacketizer &packetizer) override;
    bool open(const SurveyConfig::Devices::sPortProperties &properties) override;
    // Drops the blocks not read yet.
    bool close() override;
    bool isOpen() const override;
    // One packet per pushed block, in push order.
    sReadResult read() override;
    // A pseudo port cannot send.
    bool write(const DataMessage &message) override;
    qint32 portId() const override;

    // Refused, and the bytes dropped, while the port is closed.
    virtual bool pushData(const char *data, qint64 count);
    virtual bool pushData(const ByteVector &bytes);
    virtual bool pushData(const QByteArray &bytes);

private:
    void clearQueue();

    std::atomic<bool> m_open { false };
    std::atomic<qint32> m_portId { 0 };
    std::mutex m_queueMutex; // std::mutex, so that thread checkers see the lock
    std::deque<QByteArray> m_queue;
};

} // namespace Tvl::IO
