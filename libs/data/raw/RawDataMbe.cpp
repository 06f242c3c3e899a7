#include "data/raw/RawDataMbe.h"

#include "data/DataStreamUtil.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"
#include "data/raw/TimeText.h"

#include <QDataStream>

#include <algorithm>

namespace Tvl::Data {

namespace {

constexpr qint32 streamVersion = 3;
constexpr qint32 kindMbe = 4;
constexpr qint32 obsTypeMbeBathymetry = 20;
constexpr qint64 streamedBeamBytes = 43;
constexpr qint32 itemTypes[]
    = { 401, 402, 403, 405, 406, 407, 408, 500, 501, 502, 503, 504, 505, 506, 507, 510 };

void writeBeam(QDataStream &stream, const MbeBeam &beam)
{
    stream << beam.delay << beam.beamNumber << beam.auxValue;
    writeFloat32(stream, beam.intensity);
    writeFloat32(stream, beam.tiltAngle);
    writeFloat32(stream, beam.beamAngle);
    stream << beam.travelTime << qint16(beam.flags);
    writeFloat32(stream, beam.quality);
    stream << beam.auxByte;
}

void readBeam(QDataStream &stream, MbeBeam &beam)
{
    stream >> beam.delay >> beam.beamNumber >> beam.auxValue;
    beam.intensity = readFloat32(stream);
    beam.tiltAngle = readFloat32(stream);
    beam.beamAngle = readFloat32(stream);
    qint16 flags = 0;
    stream >> beam.travelTime >> flags;
    beam.flags = quint16(flags);
    beam.quality = readFloat32(stream);
    stream >> beam.auxByte;
}

} // namespace

RawDataMbe::RawDataMbe(qint32 sourceId, qint32 slot)
    : RawDataBase(sourceId, slot)
{ }

RawDataMbe::~RawDataMbe() = default;

qint32 RawDataMbe::getKind() const
{
    return kindMbe;
}

bool RawDataMbe::writeToStream(QDataStream &stream) const
{
    stream << streamVersion << m_source.first << m_source.second << m_useTimeTag;
    writeTime(stream, m_decodedTime);
    writeTime(stream, m_timeTag);
    stream << m_pingFlags << m_soundVelocity << qint32(m_pingNumber) << m_txFrequency
           << m_pulseWidth << m_rxBeamWidth << m_txBeamWidth << m_pingCode
           << qint32(m_beams.size());
    for (const MbeBeam &beam : m_beams)
        writeBeam(stream, beam);
    return stream.status() == QDataStream::Ok;
}

bool RawDataMbe::readFromStream(QDataStream &stream)
{
    clear();
    qint32 version = 0;
    stream >> version;
    if (version < 1 || version > streamVersion)
        return false;

    qint32 pingNumber = 0;
    stream >> m_source.first >> m_source.second >> m_useTimeTag;
    readTime(stream, m_decodedTime);
    readTime(stream, m_timeTag);
    stream >> m_pingFlags >> m_soundVelocity >> pingNumber;
    m_pingNumber = quint32(pingNumber);
    if (version >= 2)
        stream >> m_txFrequency;
    if (version >= 3)
        stream >> m_pulseWidth >> m_rxBeamWidth >> m_txBeamWidth;
    qint32 count = 0;
    stream >> m_pingCode >> count;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (!countFitsInStream(stream, count, streamedBeamBytes)) {
        clear();
        markCorrupt(stream);
        return false;
    }
    m_beams.resize(std::size_t(count));
    for (MbeBeam &beam : m_beams)
        readBeam(stream, beam);
    return stream.status() == QDataStream::Ok;
}

std::pair<double, double> RawDataMbe::getTimeRange(double offset) const
{
    if (m_beams.empty())
        return { 0.0, 0.0 };
    const double time = getTime();
    double start = time + m_beams.front().delay;
    double end = start;
    for (const MbeBeam &beam : m_beams) {
        const double sent = time + beam.delay;
        const double received = sent + beam.travelTime;
        start = std::min({ start, sent, received });
        end = std::max({ end, sent, received });
    }
    return { start - offset, end - offset };
}

void RawDataMbe::clear()
{
    *this = RawDataMbe();
}

bool RawDataMbe::getItemIds(std::vector<ItemId> &ids) const
{
    for (qint32 itemType : itemTypes) {
        ItemId id;
        id.firstId = m_source.second;
        id.secondId = -1;
        id.dataKind = kindMbe;
        id.itemType = itemType;
        ids.push_back(id);
    }
    return true;
}

bool RawDataMbe::getItemValue(const ItemId &id, ItemValue &value) const
{
    const qint32 beamCount = qint32(m_beams.size());
    const qint32 beamRef = id.secondId > beamCount ? beamCount : id.secondId;
    const MbeBeam *beam = findBeam(beamRef);
    if (!beam)
        return false;

    QVariant result;
    qint32 unit = 0;
    switch (id.itemType) {
    case 401:
        result = uint(m_pingNumber);
        break;
    case 402:
        result = uint(beamCount);
        break;
    case 403:
        result = m_soundVelocity;
        unit = 200;
        break;
    case 405:
        result = uint(m_txFrequency);
        break;
    case 406:
        result = m_pulseWidth * 1000000.0;
        break;
    case 407:
        result = m_txBeamWidth;
        break;
    case 408:
        result = m_rxBeamWidth;
        break;
    case 500:
        result = uint(beam->beamNumber);
        break;
    case 501:
        result = m_soundVelocity * beam->travelTime * 0.5;
        unit = 100;
        break;
    case 502:
        result = uint(beam->flags);
        break;
    case 503:
        result = double(beam->beamAngle);
        unit = 300;
        break;
    case 504:
        result = double(beam->tiltAngle);
        unit = 300;
        break;
    case 505:
        result = beam->delay;
        unit = 400;
        break;
    case 506:
        result = double(beam->intensity);
        break;
    case 507:
        result = double(beam->quality);
        break;
    case 510:
        result = beam->travelTime * 0.5;
        unit = 400;
        break;
    default:
        return false;
    }
    fillItemValue(id, unit, result, value);
    return true;
}

qint32 RawDataMbe::assignSystem(const RawDataRouting &routing)
{
    return assignToObservation(routing, m_source, kindMbe, obsTypeMbeBathymetry);
}

QStringList RawDataMbe::toStringList() const
{
    QStringList lines;
    lines << QStringLiteral("Multibeam Data System ID : %1, Obs ID : %2")
                 .arg(m_source.first)
                 .arg(m_source.second);
    lines << QStringLiteral("PingTime:") + timeStampText(m_decodedTime, 3)
            + (m_useTimeTag ? QStringLiteral(" (Not Used)") : QStringLiteral(" (Used)"));

    QString header = QStringLiteral("BeamCount:%1 PingNumber:%2 SV:%3 Tx Frequency:%4 KHz")
                         .arg(m_beams.size())
                         .arg(m_pingNumber)
                         .arg(m_soundVelocity, 0, 'f', 1)
                         .arg(m_txFrequency / 1000.0, 0, 'f', 2);
    if (m_txBeamWidth != 0.0 || m_rxBeamWidth != 0.0) {
        header += QStringLiteral(" Tx BeamWidth:%1 deg Rx BeamWidth:%2 deg")
                      .arg(m_txBeamWidth, 0, 'f', 2)
                      .arg(m_rxBeamWidth, 0, 'f', 2);
    } else {
        header += QStringLiteral(" BeamWidths:N/A");
    }
    if (m_pulseWidth != 0.0)
        header += QStringLiteral(" Pulse Width:%1 us").arg(m_pulseWidth * 1000000.0, 0, 'f', 2);
    else
        header += QStringLiteral(" Pulse Width:N/A");
    lines << header;
    return lines;
}

MbeBeam *RawDataMbe::findBeam(qint32 beamRef)
{
    const auto &self = *this;
    return const_cast<MbeBeam *>(self.findBeam(beamRef));
}

const MbeBeam *RawDataMbe::findBeam(qint32 beamRef) const
{
    if (m_beams.empty())
        return nullptr;
    const std::size_t count = m_beams.size();
    if (beamRef >= 1)
        return &m_beams[std::min(std::size_t(beamRef), count) - 1];
    if (beamRef == -1)
        return &m_beams[count / 2];
    if (beamRef == -2) {
        // The nadir beam is where the angles change side (0 counts with the negative side).
        for (std::size_t i = 0; i + 1 < count; ++i) {
            if ((m_beams[i].beamAngle > 0.0f) != (m_beams[i + 1].beamAngle > 0.0f))
                return &m_beams[i];
        }
        return &m_beams.back();
    }
    return nullptr;
}

void RawDataMbe::appendBeams(const RawDataMbe &other)
{
    const std::vector<MbeBeam> added = other.m_beams; // other may be this ping
    qint32 number = m_beams.empty() ? 0 : m_beams.back().beamNumber;
    for (MbeBeam beam : added) {
        beam.beamNumber = ++number;
        m_beams.push_back(beam);
    }
}

void RawDataMbe::setPingFlagBit(int bit, bool on)
{
    const qint32 mask = qint32(1) << bit;
    m_pingFlags = on ? (m_pingFlags | mask) : (m_pingFlags & ~mask);
}

bool RawDataMbe::pingFlagBit(int bit) const
{
    return (m_pingFlags & (qint32(1) << bit)) != 0;
}

} // namespace Tvl::Data
