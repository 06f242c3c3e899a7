#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace Tvl::OrvixShared {

// The clock handling's synchronisation state as the raw data status carries it.
// Raw files keep it as a fixed 104-byte little-endian record.
struct ClockSyncStatus
{
    static constexpr int RecordSize = 104;

    bool firstFlag = false;
    bool windowsSyncInUse = false;
    qint32 mode = 0;
    qint32 syncSystemId = 0;
    double adjustInterval = 0.0;
    quint64 windowsSyncCount = 0;
    quint64 adjustmentCount = 0;
    double accuracy = 0.0;
    double lastCorrection = 0.0;
    double lastAdjustmentClockTime = 0.0;
    double lastAdjustmentSeconds = 0.0;
    quint64 sampleCount = 0;
    double lastReferenceTime = 0.0;
    double lastOffset = 0.0;
    double lastLocalSeconds = 0.0;

    // The record with its reserved bytes zero.
    QByteArray toBytes() const;
    // Reads the first RecordSize bytes; false, leaving the status as it was,
    // when there are fewer.
    bool fromBytes(const QByteArray &bytes);

    bool operator==(const ClockSyncStatus &other) const;
    bool operator!=(const ClockSyncStatus &other) const { return !(*this == other); }
};

} // namespace Tvl::OrvixShared
