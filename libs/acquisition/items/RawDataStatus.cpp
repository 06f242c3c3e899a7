#include "acquisition/items/RawDataStatus.h"

#include "data/DataStreamUtil.h"

#include <QDataStream>

namespace Tvl::OrvixShared {

namespace {

constexpr qint32 streamVersion = 1;

// Smallest stream forms, for checking counts against the bytes left.
constexpr qint64 counterBytes = 4 + 6 * 8;
constexpr qint64 systemHeaderBytes = 4 + 4;
constexpr qint64 kindCounterBytes = 4 + counterBytes;

void writeCounterValues(QDataStream &stream, qint32 id, const RawDataCounter &counter)
{
    stream << id << counter.lastTime << counter.total << counter.count << counter.windowStartTime
           << counter.windowStartTotal << counter.windowStartCount;
}

void readCounterValues(QDataStream &stream, RawDataCounter &counter)
{
    stream >> counter.id >> counter.lastTime >> counter.total >> counter.count
        >> counter.windowStartTime >> counter.windowStartTotal >> counter.windowStartCount;
}

void writeClockValues(QDataStream &stream, const ClockSyncStatus &clock)
{
    stream << clock.firstFlag << clock.windowsSyncInUse << clock.mode << clock.adjustInterval
           << qint64(clock.windowsSyncCount) << qint64(clock.adjustmentCount) << clock.accuracy
           << clock.lastCorrection << clock.lastAdjustmentClockTime << clock.lastAdjustmentSeconds;
}

void readClockValues(QDataStream &stream, ClockSyncStatus &clock)
{
    qint64 windowsSyncCount = 0;
    qint64 adjustmentCount = 0;
    stream >> clock.firstFlag >> clock.windowsSyncInUse >> clock.mode >> clock.adjustInterval
        >> windowsSyncCount >> adjustmentCount >> clock.accuracy >> clock.lastCorrection
        >> clock.lastAdjustmentClockTime >> clock.lastAdjustmentSeconds;
    clock.windowsSyncCount = quint64(windowsSyncCount);
    clock.adjustmentCount = quint64(adjustmentCount);
}

} // namespace

RawDataStatus::~RawDataStatus() = default;

qint32 RawDataStatus::getKind() const
{
    return Kind;
}

double RawDataStatus::getTime() const
{
    return time;
}

bool RawDataStatus::writeToStream(QDataStream &stream) const
{
    stream << streamVersion << online << time;
    stream << qint32(deviceCounters.size());
    for (const auto &[deviceId, counter] : deviceCounters)
        writeCounterValues(stream, deviceId, counter);
    stream << qint32(systemCounters.size());
    for (const auto &[systemId, kinds] : systemCounters) {
        stream << systemId << qint32(kinds.size());
        for (const auto &[kind, counter] : kinds) {
            stream << kind;
            writeCounterValues(stream, counter.id, counter);
        }
    }
    writeClockValues(stream, clockStatus);
    return stream.status() == QDataStream::Ok;
}

bool RawDataStatus::readFromStream(QDataStream &stream)
{
    clear();
    qint32 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok || version != streamVersion)
        return false;

    const auto refuse = [this, &stream]() {
        clear();
        Data::markCorrupt(stream);
        return false;
    };

    qint32 deviceCount = 0;
    stream >> online >> time >> deviceCount;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (!Data::countFitsInStream(stream, deviceCount, counterBytes))
        return refuse();
    for (qint32 i = 0; i < deviceCount && stream.status() == QDataStream::Ok; ++i) {
        RawDataCounter counter;
        readCounterValues(stream, counter);
        deviceCounters[counter.id] = counter;
    }

    qint32 systemCount = 0;
    stream >> systemCount;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (!Data::countFitsInStream(stream, systemCount, systemHeaderBytes))
        return refuse();
    for (qint32 i = 0; i < systemCount; ++i) {
        qint32 systemId = 0;
        qint32 kindCount = 0;
        stream >> systemId >> kindCount;
        if (stream.status() != QDataStream::Ok)
            return false;
        if (!Data::countFitsInStream(stream, kindCount, kindCounterBytes))
            return refuse();
        CountersByKind &kinds = systemCounters[systemId];
        for (qint32 k = 0; k < kindCount && stream.status() == QDataStream::Ok; ++k) {
            qint32 kind = 0;
            stream >> kind;
            readCounterValues(stream, kinds[kind]);
        }
    }

    readClockValues(stream, clockStatus);
    return stream.status() == QDataStream::Ok;
}

void RawDataStatus::clear()
{
    *this = RawDataStatus();
}

} // namespace Tvl::OrvixShared
