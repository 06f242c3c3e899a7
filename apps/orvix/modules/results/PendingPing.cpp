#include "modules/results/PendingPing.h"

#include "data/raw/RawDataLaser.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataSbe.h"

namespace {

quint32 pingNumberOf(const Tvl::Data::IData &item)
{
    if (const auto *mbe = dynamic_cast<const Tvl::Data::RawDataMbe *>(&item))
        return mbe->pingNumber();
    if (const auto *sbe = dynamic_cast<const Tvl::Data::RawDataSbe *>(&item))
        return sbe->getPingNumber();
    if (const auto *laser = dynamic_cast<const Tvl::Data::RawDataLaser *>(&item))
        return static_cast<quint32>(laser->pingNumber());
    return 0;
}

} // namespace

PendingPing PendingPing::fromItem(const Tvl::Data::IData_Ptr &item, double latency)
{
    PendingPing ping;
    ping.item = item;
    if (!item)
        return ping;
    const std::pair<double, double> window = item->getTimeRange(latency);
    ping.startTime = window.first;
    ping.endTime = window.second;
    ping.pingNumber = pingNumberOf(*item);
    ping.decodedTime = item->getDecodedTime();
    return ping;
}
