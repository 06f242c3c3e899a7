#include "tessik/readers/LFRPCap.h"

#include "tessik/readers/CapturePayload.h"
#include "tessik/readers/RecordLimits.h"

#include "util/ByteReader.h"

namespace {
constexpr int globalHeaderBytes = 24;
constexpr int recordHeaderBytes = 16;
constexpr quint32 magic = 0xA1B2C3D4;
} // namespace

LFRPCap::LFRPCap() = default;

LFRPCap::~LFRPCap() = default;

LogFileInfo LFRPCap::open(const QString &path)
{
    close();
    LogFileInfo info;
    info.hasTimeTags = true;
    m_file = std::make_unique<QFile>(path);
    if (!m_file->open(QIODevice::ReadOnly) || !readGlobalHeader()) {
        m_file.reset();
        return info;
    }
    info.opened = true;
    return info;
}

void LFRPCap::close()
{
    m_file.reset();
}

bool LFRPCap::rewind()
{
    if (!m_file)
        return false;
    m_file->seek(0);
    return readGlobalHeader();
}

bool LFRPCap::readGlobalHeader()
{
    const QByteArray header = m_file->read(globalHeaderBytes);
    if (header.size() != globalHeaderBytes)
        return false;
    Tvl::Util::ByteReader reader(header, QSysInfo::LittleEndian);
    const quint32 value = reader.u32();
    if (value == magic) {
        m_swap = false;
    } else {
        reader.setByteOrder(QSysInfo::BigEndian);
        reader.seek(0);
        if (reader.u32() != magic)
            return false;
        m_swap = true;
    }
    reader.seek(20);
    m_linkType = reader.u32();
    return true;
}

bool LFRPCap::readNext(LogPacket &packet)
{
    packet.clear();
    packet.time = 0.0;
    if (!m_file)
        return false;
    while (!m_file->atEnd()) {
        const QByteArray header = m_file->read(recordHeaderBytes);
        if (header.size() != recordHeaderBytes)
            return false;
        Tvl::Util::ByteReader reader(header, m_swap ? QSysInfo::BigEndian : QSysInfo::LittleEndian);
        const quint32 seconds = reader.u32();
        const quint32 microseconds = reader.u32();
        const quint32 captured = reader.u32();
        if (captured > maximumRecordBytes)
            return false;
        const QByteArray frame = m_file->read(captured);
        if (frame.size() != static_cast<int>(captured))
            return false;
        packet.time = seconds + microseconds * 0.000001;
        packet.bytes = CapturePayload::extract(m_linkType, frame);
        if (!packet.bytes.isEmpty())
            return true;
    }
    return false;
}
