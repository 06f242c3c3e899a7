#include "data/raw/RawDataTime.h"

namespace Tvl::Data {

namespace {

enum Position : int
{
    PosSecondsSinceStart = 0,
    PosTimeInfo = 1,
    RecordCount = 2
};

// TimeSecSinceStart and TimeInfo.
constexpr qint32 itemTypes[RecordCount] = { 31, 32 };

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
    std::vector<ItemValue> &list = values();
    while (list.size() < std::size_t(RecordCount)) {
        ItemValue record;
        record.itemType = itemTypes[list.size()];
        record.setObservation(0);
        record.value = 0.0;
        list.push_back(record);
    }
}

void RawDataTime::setSecondsSinceStart(double seconds)
{
    restoreRecords();
    values()[PosSecondsSinceStart].value = seconds;
}

double RawDataTime::getSecondsSinceStart() const
{
    return values().size() > std::size_t(PosSecondsSinceStart)
        ? values()[PosSecondsSinceStart].value.toDouble()
        : 0.0;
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
