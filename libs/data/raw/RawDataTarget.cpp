#include "data/raw/RawDataTarget.h"

#include "data/DataStreamUtil.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"
#include "data/raw/FixedSlotAssignment.h"

#include <QDataStream>

namespace Tvl::Data {

namespace {

constexpr qint32 streamVersion = 1;
constexpr qint32 kindTarget = 10;
constexpr qint32 obsTypeTargets = 1207;
constexpr qint32 itemTypeTargets = 1207;
// Smallest streamed records: all numbers, and null texts of 4 bytes each.
constexpr qint64 streamedPositionBytes = 57;
constexpr qint64 streamedStaticBytes = 65;

void writePosition(QDataStream &stream, const TargetPosition &report)
{
    stream << report.time << report.targetId << report.flag << qint32(report.classB)
           << qint32(report.navStatus) << report.code << report.longitude << report.latitude;
    writeFloat32(stream, report.speedOverGround);
    writeFloat32(stream, report.courseOverGround);
    writeFloat32(stream, report.heading);
    writeFloat32(stream, report.value4);
}

void readPosition(QDataStream &stream, TargetPosition &report)
{
    qint32 classB = 0;
    qint32 navStatus = 0;
    stream >> report.time >> report.targetId >> report.flag >> classB >> navStatus >> report.code
        >> report.longitude >> report.latitude;
    report.classB = quint8(classB);
    report.navStatus = quint8(navStatus);
    report.speedOverGround = readFloat32(stream);
    report.courseOverGround = readFloat32(stream);
    report.heading = readFloat32(stream);
    report.value4 = readFloat32(stream);
}

void writeStatic(QDataStream &stream, const TargetStatic &report)
{
    stream << report.time << report.targetId << report.flag << qint32(report.code) << report.number
           << report.name << report.text2 << qint32(report.shipType) << report.destination;
    writeFloat32(stream, report.draught);
    writeFloat32(stream, report.length);
    writeFloat32(stream, report.width);
    writeFloat32(stream, report.antennaAcross);
    writeFloat32(stream, report.antennaAlong);
    stream << report.time2;
}

void readStatic(QDataStream &stream, TargetStatic &report)
{
    qint32 code = 0;
    qint32 shipType = 0;
    stream >> report.time >> report.targetId >> report.flag >> code >> report.number >> report.name
        >> report.text2 >> shipType >> report.destination;
    report.code = quint8(code);
    report.shipType = quint8(shipType);
    report.draught = readFloat32(stream);
    report.length = readFloat32(stream);
    report.width = readFloat32(stream);
    report.antennaAcross = readFloat32(stream);
    report.antennaAlong = readFloat32(stream);
    stream >> report.time2;
}

template <typename Report>
bool readReports(QDataStream &stream, std::vector<Report> &reports, qint64 minBytesEach,
    void (*readOne)(QDataStream &, Report &))
{
    qint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (!countFitsInStream(stream, count, minBytesEach)) {
        markCorrupt(stream);
        return false;
    }
    reports.resize(std::size_t(count));
    for (Report &report : reports)
        readOne(stream, report);
    return stream.status() == QDataStream::Ok;
}

} // namespace

RawDataTarget::RawDataTarget(qint32 sourceId, qint32 slot)
    : m_source(sourceId, slot)
{ }

RawDataTarget::~RawDataTarget() = default;

qint32 RawDataTarget::getKind() const
{
    return kindTarget;
}

double RawDataTarget::getTime() const
{
    if (!m_positionReports.empty())
        return m_positionReports.back().time;
    if (!m_staticReports.empty())
        return m_staticReports.back().time;
    return 0.0;
}

bool RawDataTarget::writeToStream(QDataStream &stream) const
{
    stream << streamVersion << m_source.first << m_source.second << m_targetSource
           << qint32(m_positionReports.size());
    for (const TargetPosition &report : m_positionReports)
        writePosition(stream, report);
    stream << qint32(m_staticReports.size());
    for (const TargetStatic &report : m_staticReports)
        writeStatic(stream, report);
    return stream.status() == QDataStream::Ok;
}

bool RawDataTarget::readFromStream(QDataStream &stream)
{
    clear();
    qint32 version = 0;
    stream >> version;
    if (version != streamVersion)
        return false;
    stream >> m_source.first >> m_source.second >> m_targetSource;
    if (!readReports(stream, m_positionReports, streamedPositionBytes, &readPosition)
        || !readReports(stream, m_staticReports, streamedStaticBytes, &readStatic)) {
        clear();
        return false;
    }
    return true;
}

double RawDataTarget::getTimeTag() const
{
    return getTime();
}

double RawDataTarget::getDecodedTime() const
{
    return getTime();
}

bool RawDataTarget::isValid() const
{
    return false;
}

void RawDataTarget::clear()
{
    *this = RawDataTarget();
}

bool RawDataTarget::getItemIds(std::vector<ItemId> &ids) const
{
    ItemId id;
    id.firstId = m_source.second;
    id.dataKind = 1;
    id.itemType = itemTypeTargets;
    ids.push_back(id);
    return true;
}

bool RawDataTarget::getItemValue(const ItemId &id, ItemValue &value) const
{
    fillItemValue(id, 0, uint(lastTargetId()), value);
    return true;
}

IRawData::Source &RawDataTarget::getSource()
{
    return m_source;
}

const IRawData::Source &RawDataTarget::getSource() const
{
    return m_source;
}

qint32 RawDataTarget::assignSystem(const RawDataRouting &routing)
{
    return assignToSlotZeroObservation(routing, m_source, kindTarget, obsTypeTargets);
}

void RawDataTarget::setTimeTag(double seconds)
{
    for (TargetPosition &report : m_positionReports)
        report.time = seconds;
    for (TargetStatic &report : m_staticReports)
        report.time = seconds;
}

void RawDataTarget::setDecodedTime(double) { }

void RawDataTarget::clearDecodedTime() { }

void RawDataTarget::setUseTimeTag(bool) { }

QStringList RawDataTarget::toStringList() const
{
    QStringList lines;
    lines << QStringLiteral("Type:%1 System ID:%2, Obs ID:%3")
                 .arg(kindTarget)
                 .arg(m_source.first)
                 .arg(m_source.second);
    QString line = QStringLiteral("TARGET ID:%1").arg(lastTargetId());
    if (!m_positionReports.empty()) {
        const TargetPosition &last = m_positionReports.back();
        line += QStringLiteral(" lat:%1 lon:%2")
                    .arg(last.latitude, 0, 'f', 6)
                    .arg(last.longitude, 0, 'f', 6);
    }
    lines << line;
    return lines;
}

qint32 RawDataTarget::lastTargetId() const
{
    if (!m_positionReports.empty())
        return m_positionReports.back().targetId;
    if (!m_staticReports.empty())
        return m_staticReports.back().targetId;
    return 0;
}

} // namespace Tvl::Data
