#include "data/raw/RawDataSbe.h"

#include <algorithm>

namespace Tvl::Data {

namespace {

enum Position : int
{
    PosDepth = 0,
    PosPingNumber = 1,
    PosDraft = 2,
    PosSoundVelocity = 3,
    PosIntensity = 4,
    RecordCount = 5
};

constexpr RawData::RecordDef records[RecordCount] = {
    { 8, 100 }, // SbeDepth
    { 25, 0 }, // PingNumber
    { 9, 100 }, // SbeUsedDraft
    { 10, 200 }, // SbeUsedSV
    { 11, 0 }, // SbeIntensity
};

} // namespace

RawDataSbe::RawDataSbe()
{
    restoreRecords();
}

RawDataSbe::~RawDataSbe() = default;

qint32 RawDataSbe::getKind() const
{
    return 5;
}

void RawDataSbe::clear()
{
    *this = RawDataSbe();
}

std::pair<double, double> RawDataSbe::getTimeRange(double offset) const
{
    const double time = getTime();
    return { time - offset, time + getTwoWayTravelTime() - offset };
}

void RawDataSbe::restoreRecords()
{
    appendRecords(records, RecordCount, QVariant());
}

void RawDataSbe::setAt(int position, const QVariant &value)
{
    restoreRecords();
    values()[position].value = value;
}

void RawDataSbe::setDepth(double metres)
{
    setAt(PosDepth, metres);
}

double RawDataSbe::getDepth() const
{
    return valueAt(PosDepth);
}

bool RawDataSbe::hasDepth() const
{
    return filledAt(PosDepth);
}

void RawDataSbe::setPingNumber(quint32 number)
{
    setAt(PosPingNumber, number);
}

quint32 RawDataSbe::getPingNumber() const
{
    return PosPingNumber < int(values().size()) ? values()[PosPingNumber].value.toUInt() : 0;
}

bool RawDataSbe::hasPingNumber() const
{
    return filledAt(PosPingNumber);
}

void RawDataSbe::setDraft(double metres)
{
    setAt(PosDraft, metres);
}

double RawDataSbe::getDraft() const
{
    return valueAt(PosDraft);
}

bool RawDataSbe::hasDraft() const
{
    return filledAt(PosDraft);
}

void RawDataSbe::setSoundVelocity(double metresPerSecond)
{
    setAt(PosSoundVelocity, metresPerSecond);
}

double RawDataSbe::getSoundVelocity() const
{
    return valueAt(PosSoundVelocity);
}

bool RawDataSbe::hasSoundVelocity() const
{
    return filledAt(PosSoundVelocity) && getSoundVelocity() != 0.0;
}

void RawDataSbe::setIntensity(double intensity)
{
    setAt(PosIntensity, intensity);
}

double RawDataSbe::getIntensity() const
{
    return valueAt(PosIntensity);
}

bool RawDataSbe::hasIntensity() const
{
    return filledAt(PosIntensity);
}

double RawDataSbe::getTwoWayTravelTime() const
{
    if (!hasSoundVelocity())
        return 0.0;
    return std::max(getDepth() - getDraft(), 0.0) * 2.0 / getSoundVelocity();
}

} // namespace Tvl::Data
