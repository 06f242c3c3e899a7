#include "data/raw/RawDataTime.h"

namespace Tvl::Data {

namespace {

enum Position : int
{
    PosSecondsSinceStart = 0,
    PosTimeInfo = 1,
    RecordCount = 2
};

constexpr RawData::RecordDef records[RecordCount] = {
    { 31, 0 }, // TimeSecSinceStart
    { 32, 0 }, // TimeInfo
};

} // namespace

RawDataTime::RawDataTime()
{
    restoreRecords();
}

RawDataTime::~RawDataTime() = default;

qint32 RawDataTime::getKind() const
{
    return 7;
}

void RawDataTime::clear()
{
    *this = RawDataTime();
}

void RawDataTime::restoreRecords()
{
    appendRecords(records, RecordCount, 0.0);
}

void RawDataTime::setSecondsSinceStart(double seconds)
{
    restoreRecords();
    values()[PosSecondsSinceStart].value = seconds;
}

double RawDataTime::getSecondsSinceStart() const
{
    return valueAt(PosSecondsSinceStart);
}

void RawDataTime::setTimeInfo(const QString &text)
{
    restoreRecords();
    values()[PosTimeInfo].value = text;
}

QString RawDataTime::getTimeInfoText() const
{
    return values().size() > std::size_t(PosTimeInfo) ? values()[PosTimeInfo].value.toString()
                                                      : QString();
}

} // namespace Tvl::Data
