#include "acquisition/packetizers/R2SonicPacketMergerBase.h"

#include "decode/parsers/R2SonicPingHeader.h"
#include "decode/parsers/R2SonicSectionList.h"

#include <QDebug>
#include <QtEndian>

namespace R2Sonic {

namespace {

constexpr qint64 packetHeaderBytes = 12;
constexpr int modelTextBytes = 12;

} // namespace

PacketMergerBase::~PacketMergerBase() = default;

quint32 PacketMergerBase::u32At(const char *bytes)
{
    return qFromBigEndian<quint32>(bytes);
}

quint16 PacketMergerBase::u16At(const char *bytes)
{
    return qFromBigEndian<quint16>(bytes);
}

bool PacketMergerBase::readHeader(const char *body, quint32 bodyLength, MergeHeader &header)
{
    Tvl::Decode::R2SonicSection section;
    section.body = body;
    section.bodyLength = bodyLength;
    section.name = Tvl::Decode::R2SonicSection::nameOf('H', '0');
    Tvl::Decode::R2SonicPingHeader ping;
    if (!Tvl::Decode::readR2SonicPingHeader(section, ping)) {
        return false;
    }
    // The model is text, zero-padded.
    QByteArray model(body, modelTextBytes);
    const int end = model.indexOf('\0');
    if (end >= 0) {
        model.truncate(end);
    }
    header.modelNumber = model.trimmed().toInt();
    header.pingNumber = ping.pingNumber;
    header.pointCount = ping.pointCount;
    return true;
}

int PacketMergerBase::addPacket(const char *bytes, qint64 length)
{
    if (!bytes || !acceptsPacket(bytes, length)) {
        qDebug() << "Message not required\n";
        return NotUsed;
    }
    const Tvl::Decode::R2SonicSectionList sections(bytes, length, packetHeaderBytes);
    MergeHeader header;
    qint32 pingNumber = 0;
    if (!readSections(sections, header, pingNumber)) {
        return NotUsed;
    }
    const bool complete = isComplete();
    if (isCollecting() && pingNumber == m_header.pingNumber) {
        if (m_buffer.size() + length > MaxMergedBytes) {
            m_buffer.clear();
            m_header = MergeHeader();
            return NotUsed;
        }
        m_buffer.append(bytes + packetHeaderBytes, static_cast<int>(length - packetHeaderBytes));
        return finish(complete);
    }
    if (!isCollecting() && header.isUsable()) {
        startPing(bytes, length, header);
        return finish(complete);
    }
    if (isCollecting() && header.isUsable()) {
        // A new ping: the old one goes out as it is, parts may be missing.
        const int answer = finish(true);
        startPing(bytes, length, header);
        return answer;
    }
    return NotUsed;
}

void PacketMergerBase::startPing(const char *bytes, qint64 length, const MergeHeader &header)
{
    m_buffer = QByteArray(bytes, static_cast<int>(length));
    m_header = header;
}

int PacketMergerBase::finish(bool complete)
{
    if (!complete) {
        return Taken;
    }
    if (m_buffer.size() >= packetHeaderBytes) {
        qToBigEndian<quint32>(static_cast<quint32>(m_buffer.size()), m_buffer.data() + 4);
    }
    m_output = m_buffer;
    m_buffer.clear();
    m_header = MergeHeader();
    return Ready;
}

} // namespace R2Sonic
