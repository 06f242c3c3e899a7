#include "acquisition/items/ClockSyncStatus.h"

#include "util/ByteReader.h"
#include "util/ByteWriter.h"

namespace Tvl::OrvixShared {

QByteArray ClockSyncStatus::toBytes() const
{
    QByteArray bytes(RecordSize, '\0');
    Util::ByteWriter writer(bytes);
    writer.u8(firstFlag ? 1 : 0);
    writer.u8(windowsSyncInUse ? 1 : 0);
    writer.zeros(2);
    writer.i32(mode);
    writer.i32(syncSystemId);
    writer.zeros(4);
    writer.f64(adjustInterval);
    writer.u64(windowsSyncCount);
    writer.u64(adjustmentCount);
    writer.f64(accuracy);
    writer.f64(lastCorrection);
    writer.f64(lastAdjustmentClockTime);
    writer.f64(lastAdjustmentSeconds);
    writer.u64(sampleCount);
    writer.f64(lastReferenceTime);
    writer.f64(lastOffset);
    writer.f64(lastLocalSeconds);
    return bytes;
}

bool ClockSyncStatus::fromBytes(const QByteArray &bytes)
{
    if (bytes.size() < RecordSize)
        return false;
    Util::ByteReader reader(bytes.constData(), RecordSize);
    ClockSyncStatus read;
    read.firstFlag = reader.u8() != 0;
    read.windowsSyncInUse = reader.u8() != 0;
    reader.skip(2);
    read.mode = reader.i32();
    read.syncSystemId = reader.i32();
    reader.skip(4);
    read.adjustInterval = reader.f64();
    read.windowsSyncCount = reader.u64();
    read.adjustmentCount = reader.u64();
    read.accuracy = reader.f64();
    read.lastCorrection = reader.f64();
    read.lastAdjustmentClockTime = reader.f64();
    read.lastAdjustmentSeconds = reader.f64();
    read.sampleCount = reader.u64();
    read.lastReferenceTime = reader.f64();
    read.lastOffset = reader.f64();
    read.lastLocalSeconds = reader.f64();
    if (!reader.ok())
        return false;
    *this = read;
    return true;
}

bool ClockSyncStatus::operator==(const ClockSyncStatus &other) const
{
    return firstFlag == other.firstFlag && windowsSyncInUse == other.windowsSyncInUse
        && mode == other.mode && syncSystemId == other.syncSystemId
        && adjustInterval == other.adjustInterval && windowsSyncCount == other.windowsSyncCount
        && adjustmentCount == other.adjustmentCount && accuracy == other.accuracy
        && lastCorrection == other.lastCorrection
        && lastAdjustmentClockTime == other.lastAdjustmentClockTime
        && lastAdjustmentSeconds == other.lastAdjustmentSeconds && sampleCount == other.sampleCount
        && lastReferenceTime == other.lastReferenceTime && lastOffset == other.lastOffset
        && lastLocalSeconds == other.lastLocalSeconds;
}

} // namespace Tvl::OrvixShared
