#pragma once

#include "acquisition/items/ClockSyncStatus.h"
#include "acquisition/items/RawDataCounter.h"
#include "data/IData.h"

#include <QString>

#include <map>

namespace Tvl::OrvixShared {

// State of the acquisition's I/O on the bus and the remote link (kind 502):
// bytes and packets per device, published items per system and raw-data
// kind, and the clock synchronisation.
class RawDataStatus : public Data::IData
{
public:
    static constexpr qint32 Kind = 502;

    using CountersByKind = std::map<qint32, RawDataCounter>;

    RawDataStatus() = default;
    ~RawDataStatus() override;

    qint32 getKind() const override;
    double getTime() const override;
    // The stream form carries ten values of the clock status: the system id of
    // the synchronisation and the last-sample values stay on this computer.
    // A device counter's id travels as its device id.
    bool writeToStream(QDataStream &stream) const override;
    bool readFromStream(QDataStream &stream) override;
    void clear() override;

    bool online = false;
    double time = 0.0;
    std::map<qint32, RawDataCounter> deviceCounters; // by device id
    std::map<qint32, CountersByKind> systemCounters; // by system id, then raw-data kind
    ClockSyncStatus clockStatus;
    // Packets the input queue dropped since start; shown here, not sent on the remote link.
    qint64 droppedPackets = 0;
    // Online in words: whether every device's port is open, how many failed. Empty: plain
    // online. Shown here, not sent on the remote link.
    QString onlineState;
};

} // namespace Tvl::OrvixShared
