#include "data/raw/RawDataUsbl.h"

namespace Tvl::Data {

namespace {

enum Position : int
{
    PosForward = 0,
    PosStarboard = 1,
    PosDown = 2,
    PosRefBearing = 3,
    PosError = 4,
    PosStatus = 5,
    RecordCount = 6
};

constexpr RawData::RecordDef records[RecordCount] = {
    { 34, 100 }, // UsblFwd
    { 33, 100 }, // UsblStbd
    { 35, 100 }, // UsblDwn
    { 64, 300 }, // UsblRefBearing
    { 36, 100 }, // UsblError
    { 37, 0 }, // UsblStatus
};

} // namespace

RawDataUsbl::RawDataUsbl()
{
    restoreRecords();
}

RawDataUsbl::~RawDataUsbl() = default;

qint32 RawDataUsbl::getKind() const
{
    return 8;
}

void RawDataUsbl::clear()
{
    *this = RawDataUsbl();
}

void RawDataUsbl::restoreRecords()
{
    appendRecords(records, RecordCount, 0.0);
}

void RawDataUsbl::setAt(int position, const QVariant &value)
{
    restoreRecords();
    values()[position].value = value;
}

void RawDataUsbl::setPosition(double forward, double starboard, double down)
{
    setAt(PosForward, forward);
    setAt(PosStarboard, starboard);
    setAt(PosDown, down);
}

void RawDataUsbl::setPosition(const Math::Point3D &point)
{
    setPosition(point.x, point.y, point.z);
}

Math::Point3D RawDataUsbl::getPosition() const
{
    return Math::Point3D(getForward(), getStarboard(), getDown());
}

double RawDataUsbl::getForward() const
{
    return valueAt(PosForward);
}

double RawDataUsbl::getStarboard() const
{
    return valueAt(PosStarboard);
}

double RawDataUsbl::getDown() const
{
    return valueAt(PosDown);
}

void RawDataUsbl::setRefBearing(double degrees)
{
    setAt(PosRefBearing, degrees);
}

double RawDataUsbl::getRefBearing() const
{
    return valueAt(PosRefBearing);
}

void RawDataUsbl::setError(double metres)
{
    setAt(PosError, metres);
}

double RawDataUsbl::getError() const
{
    return valueAt(PosError);
}

void RawDataUsbl::setStatus(quint32 status)
{
    setAt(PosStatus, status);
}

quint32 RawDataUsbl::getStatus() const
{
    return PosStatus < int(values().size()) ? values()[PosStatus].value.toUInt() : 0;
}

void RawDataUsbl::clearStatus()
{
    setAt(PosStatus, 0);
}

void RawDataUsbl::setStatusBit(quint32 mask, bool on)
{
    const quint32 status = getStatus();
    setStatus(on ? status | mask : status & ~mask);
}

bool RawDataUsbl::hasStatusBits(quint32 mask) const
{
    return (getStatus() & mask) == mask;
}

void RawDataUsbl::setStatusFlag0(bool on)
{
    setStatusBit(1, on);
}

void RawDataUsbl::setStatusFlag1(bool on)
{
    setStatusBit(2, on);
}

void RawDataUsbl::setStatusFlag2(bool on)
{
    setStatusBit(4, on);
}

void RawDataUsbl::setStatusFlag3(bool on)
{
    setStatusBit(8, on);
}

void RawDataUsbl::setStatusFlag4(bool on)
{
    setStatusBit(16, on);
}

bool RawDataUsbl::statusFlag0() const
{
    return hasStatusBits(1);
}

bool RawDataUsbl::statusFlag1() const
{
    return hasStatusBits(2);
}

bool RawDataUsbl::statusFlag2() const
{
    return hasStatusBits(4);
}

bool RawDataUsbl::statusFlag3() const
{
    return hasStatusBits(8);
}

bool RawDataUsbl::statusFlag4() const
{
    return hasStatusBits(16);
}

} // namespace Tvl::Data
