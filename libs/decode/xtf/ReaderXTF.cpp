#include "decode/xtf/ReaderXTF.h"

#include "decode/xtf/XTFDecoder.h"
#include "decode/xtf/XtfConfiguration.h"
#include "util/ByteReader.h"

#include <QFileInfo>

#include <algorithm>

namespace Tvl::Decode::Xtf {

namespace {

constexpr qint64 packetHeaderSize = 14;
constexpr quint16 magicNumber = 0xFACE;
constexpr qint64 pingHeaderSize = 256;
constexpr int dateScanLimit = 250;
constexpr double laserVelocityLimit = 1e8;
constexpr int channelsPerBlock = 8;

bool isPingHeaderType(quint8 type)
{
    switch (type) {
    case 0:
    case 2:
    case 25:
    case 27:
    case 28:
    case 61:
    case 62:
    case 65:
    case 66:
    case 68:
    case 69:
    case 74:
        return true;
    default:
        return false;
    }
}

} // namespace

ReaderXTF::ReaderXTF() = default;

ReaderXTF::~ReaderXTF()
{
    close();
}

bool ReaderXTF::formatFlag(int) const
{
    return true;
}

int ReaderXTF::formatCapabilities() const
{
    return 3;
}

bool ReaderXTF::limitsConfigurationToSeenDevices() const
{
    return true;
}

qint64 ReaderXTF::dataStart() const
{
    const int extra = channelCount(m_header) - channelsInHeader;
    const qint64 blocks = extra <= 0 ? 0 : extra / channelsPerBlock + 1;
    return fileHeaderSize * (1 + blocks);
}

bool ReaderXTF::open(const QString &path)
{
    close();
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return false;
    m_file = std::move(file);
    m_header = m_file->read(fileHeaderSize);
    Util::ByteReader header(m_header.constData(), m_header.size(), QSysInfo::LittleEndian);
    m_sonarType = header.seek(34) ? header.u16() : 0;
    m_fileDate = QDate();
    m_laser = false;
    m_summary.clear();

    m_file->seek(dataStart());
    for (int i = 0; i < dateScanLimit && readPacket(); ++i) {
        const quint8 type = quint8(m_packet[2]);
        if (!isPingHeaderType(type) || m_packet.size() <= pingHeaderSize)
            continue;
        Util::ByteReader ping(m_packet.constData(), m_packet.size(), QSysInfo::LittleEndian);
        ping.seek(14);
        const int year = ping.u16();
        const int month = ping.u8();
        const int day = ping.u8();
        m_fileDate = QDate(year, month, day);
        ping.seek(32);
        m_laser = double(ping.f32()) > laserVelocityLimit;
        break;
    }
    if (!m_fileDate.isValid())
        m_fileDate = QFileInfo(path).birthTime().toUTC().date();
    if (!m_fileDate.isValid())
        m_fileDate = QFileInfo(path).lastModified().toUTC().date();
    rewind();
    return true;
}

bool ReaderXTF::isOpen() const
{
    return m_file != nullptr;
}

void ReaderXTF::close()
{
    m_file.reset();
    m_decoder.reset();
}

bool ReaderXTF::readPacket()
{
    m_packetOffset = m_file->pos();
    const QByteArray header = m_file->read(packetHeaderSize);
    if (header.size() < packetHeaderSize)
        return false;
    Util::ByteReader reader(header.constData(), header.size(), QSysInfo::LittleEndian);
    if (reader.u16() != magicNumber)
        return false;
    reader.seek(10);
    const qint64 length = reader.u32();
    if (length < packetHeaderSize || length - packetHeaderSize > m_file->size() - m_file->pos())
        return false;
    m_packet = header + m_file->read(length - packetHeaderSize);
    return m_packet.size() == length;
}

void ReaderXTF::readNext(RawReadResult &result)
{
    result = RawReadResult();
    result.status = RawReadResult::StatusEnd;
    if (!isOpen())
        return;
    while (readPacket()) {
        std::vector<Data::IData_Ptr> items
            = m_decoder->decode(m_packet.constData(), m_packet.size());
        const quint8 type = quint8(m_packet[2]);
        m_summary.addRecord(XTFDecoder::recordKind(m_packet.constData(), m_packet.size()), items,
            isPingHeaderType(type) && m_packet.size() > pingHeaderSize);
        if (items.empty())
            continue;
        result.status = RawReadResult::StatusRecord;
        result.offset = m_packetOffset;
        result.length = m_packet.size();
        result.recordType = type;
        result.items = std::move(items);
        return;
    }
}

void ReaderXTF::readConfiguration(
    SurveyConfig::SurveyConfiguration_Ptr &configuration, const std::set<int> *slotIds)
{
    configuration = std::make_shared<SurveyConfig::SurveyConfiguration>();
    if (!isOpen())
        return;
    m_file->seek(0);
    const QByteArray header = m_file->read(fileHeaderSize);
    const int extra = std::max(0, channelCount(header) - channelsInHeader);
    const QByteArray channels = m_file->read(qint64(extra) * channelRecordSize);
    fillConfiguration(*configuration, header, channels, m_laser, slotIds);
    m_file->seek(dataStart());
}

void ReaderXTF::rewind()
{
    m_summary.clear();
    if (!isOpen())
        return;
    m_file->seek(dataStart());
    // What the sonar decoders kept of the packets read so far does not hold from the start.
    m_decoder = std::make_unique<XTFDecoder>(m_fileDate, m_sonarType);
}

RawReadSummary ReaderXTF::readSummary() const
{
    return m_summary;
}

int ReaderXTF::progressPercent() const
{
    if (!isOpen() || m_file->size() <= 0)
        return 0;
    return int(m_file->pos() * 100 / m_file->size());
}

} // namespace Tvl::Decode::Xtf
