#include "data/raw/RawDataSbp.h"

#include "data/ItemId.h"
#include "data/ItemValue.h"
#include "data/raw/FixedSlotAssignment.h"
#include "data/raw/TimeText.h"

#include <algorithm>
#include <numeric>

namespace Tvl::Data {

namespace {

constexpr qint32 kindSbp = 6;
constexpr qint32 obsTypeSbeTrace = 12;
constexpr qint32 itemTypeSbeTrace = 12;

} // namespace

RawDataSbp::RawDataSbp(qint32 sourceId, qint32 slot)
    : RawDataBase(sourceId, slot)
{ }

RawDataSbp::~RawDataSbp() = default;

qint32 RawDataSbp::getKind() const
{
    return kindSbp;
}

bool RawDataSbp::writeToStream(QDataStream &) const
{
    return false;
}

bool RawDataSbp::readFromStream(QDataStream &)
{
    clear();
    return false;
}

void RawDataSbp::clear()
{
    *this = RawDataSbp();
}

bool RawDataSbp::getItemIds(std::vector<ItemId> &ids) const
{
    ItemId id;
    id.firstId = m_source.second;
    id.dataKind = 1;
    id.itemType = itemTypeSbeTrace;
    ids.push_back(id);
    return true;
}

bool RawDataSbp::getItemValue(const ItemId &id, ItemValue &value) const
{
    fillItemValue(id, 0, m_txFrequency != 0.0 ? m_txFrequency : meanSample(), value);
    return true;
}

qint32 RawDataSbp::assignSystem(const RawDataRouting &routing)
{
    return assignToSlotZeroObservation(routing, m_source, kindSbp, obsTypeSbeTrace);
}

QStringList RawDataSbp::toStringList() const
{
    QStringList lines;
    lines << QStringLiteral("Type:%1 System ID:%2, Obs ID:%3")
                 .arg(kindSbp)
                 .arg(m_source.first)
                 .arg(m_source.second);
    lines << QStringLiteral("Decoded Time:") + timeStampText(m_decodedTime, 3);
    lines << QStringLiteral("Raw E/S Trace SampleCount:%1").arg(m_samples.size());
    lines << QStringLiteral("PingNumber:%1 SV:%2 Sample Freq:%3 TX Freq:%4")
                 .arg(m_pingNumber)
                 .arg(m_soundVelocity, 0, 'f', 2)
                 .arg(m_sampleFrequency, 0, 'f', 2)
                 .arg(m_txFrequency, 0, 'f', 2);
    return lines;
}

std::pair<float, float> RawDataSbp::sampleRange() const
{
    if (m_samples.empty())
        return { 0.0f, 0.0f };
    const auto [low, high] = std::minmax_element(m_samples.begin(), m_samples.end());
    return { *low, *high };
}

double RawDataSbp::meanSample() const
{
    if (m_samples.empty())
        return 0.0;
    const double sum = std::accumulate(m_samples.begin(), m_samples.end(), 0.0);
    return sum / double(m_samples.size());
}

qint32 RawDataSbp::sampleWidth() const
{
    if (m_sampleFormat < 1 || m_sampleFormat > 10)
        return 2;
    if (m_sampleFormat >= 7)
        return 4;
    return (m_sampleFormat + 1) / 2;
}

bool RawDataSbp::isUnipolar() const
{
    const bool signedFormat
        = m_sampleFormat >= 2 && m_sampleFormat <= 10 && m_sampleFormat % 2 == 0;
    return !signedFormat;
}

} // namespace Tvl::Data
