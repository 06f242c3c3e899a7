#include "data/raw/RawDataMbeBs.h"

#include "data/ItemId.h"
#include "data/ItemValue.h"
#include "data/raw/TimeText.h"

#include <numeric>

namespace Tvl::Data {

namespace {
constexpr qint32 kindMbeBs = 11;
constexpr qint32 obsTypeMbeBackscatter = 65;
} // namespace

RawDataMbeBs::RawDataMbeBs(qint32 sourceId, qint32 slot)
    : RawDataBase(sourceId, slot)
{ }

RawDataMbeBs::~RawDataMbeBs() = default;

qint32 RawDataMbeBs::getKind() const
{
    return kindMbeBs;
}

void RawDataMbeBs::clear()
{
    *this = RawDataMbeBs();
}

bool RawDataMbeBs::getItemIds(std::vector<ItemId> &ids) const
{
    ItemId id;
    id.firstId = m_source.second;
    id.dataKind = 1;
    id.itemType = obsTypeMbeBackscatter;
    ids.push_back(id);
    return true;
}

bool RawDataMbeBs::getItemValue(const ItemId &id, ItemValue &value) const
{
    fillItemValue(id, 0, meanBackscatter(), value);
    return true;
}

qint32 RawDataMbeBs::assignSystem(const RawDataRouting &routing)
{
    return assignToObservation(routing, m_source, kindMbeBs, obsTypeMbeBackscatter);
}

QStringList RawDataMbeBs::toStringList() const
{
    QStringList lines;
    lines << QStringLiteral("Type:%1 System ID:%2, Obs ID:%3")
                 .arg(kindMbeBs)
                 .arg(m_source.first)
                 .arg(m_source.second);
    lines << QStringLiteral("Decoded Time:") + timeStampText(m_decodedTime, 3);
    lines << QStringLiteral("Backscatter beam count:%1").arg(m_beams.size());
    lines << QStringLiteral("PingNumber:%1 SV:%2 Sample Freq:%3 TX Freq:%4")
                 .arg(pingNumber())
                 .arg(soundVelocity(), 0, 'f', 2)
                 .arg(sampleFrequency(), 0, 'f', 2)
                 .arg(txFrequency(), 0, 'f', 2);
    return lines;
}

void RawDataMbeBs::setBeamCount(int count)
{
    m_beams.resize(count < 0 ? 0 : std::size_t(count));
}

int RawDataMbeBs::beamCount() const
{
    return int(m_beams.size());
}

std::map<qint32, const BsBeam *> RawDataMbeBs::beamsByNumber() const
{
    std::map<qint32, const BsBeam *> byNumber;
    for (const BsBeam &beam : m_beams)
        byNumber[beam.beamNumber] = &beam;
    return byNumber;
}

void RawDataMbeBs::updateMeanBackscatter()
{
    double sum = 0.0;
    for (const BsBeam &beam : m_beams) {
        if (!beam.samples.empty()) {
            const double samples = std::accumulate(beam.samples.begin(), beam.samples.end(), 0.0);
            sum += samples / double(beam.samples.size());
        }
    }
    m_values[6] = m_beams.empty() ? 0.0 : sum / double(m_beams.size());
}

} // namespace Tvl::Data
