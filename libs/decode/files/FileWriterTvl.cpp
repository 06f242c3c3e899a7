#include "decode/files/FileWriterTvl.h"

#include "data/results/PingResult.h"
#include "decode/files/TvlRecords.h"

#include <QFile>

namespace Tvl::Decode {

FileWriterTvl::FileWriterTvl() = default;

FileWriterTvl::~FileWriterTvl()
{
    close();
}

bool FileWriterTvl::open(bool append, const QString &path, int kind)
{
    close();
    auto file = std::make_unique<QFile>(path);
    // Not QIODevice::Append: on POSIX it would send the closing header rewrite to the end.
    QIODevice::OpenMode mode = QIODevice::ReadWrite | QIODevice::Unbuffered;
    if (!append)
        mode |= QIODevice::Truncate;
    if (!file->open(mode))
        return false;
    m_file = std::move(file);
    m_kind = kind;
    if (append) {
        if (!m_file->isSequential() && !m_file->seek(m_file->size())) {
            close();
            return false;
        }
        return true;
    }
    TvlFileHeader header;
    if (writeHeader(header) != TvlFileHeader::size) {
        close();
        return false;
    }
    return true;
}

bool FileWriterTvl::openFile(const QString &path, bool raw)
{
    return open(false, path, raw ? TvlFileKind::Raw : TvlFileKind::Result);
}

bool FileWriterTvl::isOpen() const
{
    return m_file != nullptr && m_file->isOpen();
}

void FileWriterTvl::close()
{
    if (m_file != nullptr) {
        m_file->close();
        m_file.reset();
    }
}

bool FileWriterTvl::flush()
{
    return isOpen() && m_file->flush();
}

qint64 FileWriterTvl::position() const
{
    return isOpen() ? m_file->pos() : 0;
}

QString FileWriterTvl::fileName() const
{
    return isOpen() ? m_file->fileName() : QString();
}

qint64 FileWriterTvl::writeHeader(const TvlFileHeader &header)
{
    if (!isOpen() || m_file->isSequential() || !m_file->seek(0))
        return 0;
    TvlFileHeader::encode(m_kind, m_buffer, header);
    return writeRecordBytes(nullptr, 0);
}

qint64 FileWriterTvl::writePingResult(const Data::PingResult &ping)
{
    if (!isOpen())
        return 0;
    m_codec.encodePing(m_buffer, ping, ICodec::AcceptedBeams | ICodec::RejectedBeams);
    return writeRecordBytes(nullptr, 0);
}

qint64 FileWriterTvl::writeEncodedRecord(const TvlFixRecord &fix)
{
    if (!isOpen())
        return 0;
    encodeFixRecord(m_buffer, fix);
    return writeRecordBytes(nullptr, 0);
}

qint64 FileWriterTvl::writeVehiclePosResult(const TvlVehiclePosRecord &position)
{
    if (!isOpen())
        return 0;
    encodeVehiclePosRecord(m_buffer, position);
    return writeRecordBytes(nullptr, 0);
}

qint64 FileWriterTvl::writeRecord(const PlannedLine &line, double time)
{
    if (!isOpen())
        return 0;
    m_codec.encodeLineRecord(m_buffer, time, line);
    return writeRecordBytes(nullptr, 0);
}

qint64 FileWriterTvl::writeRawPacket(int deviceId, int messageId, int decoderKind, double time,
    double secondsSinceStartup, const char *bytes, int length)
{
    if (!isOpen() || length < 0 || (bytes == nullptr && length > 0))
        return 0;
    TvlRawPacketHeader header;
    header.deviceId = deviceId;
    header.messageId = messageId;
    header.decoderKind = decoderKind;
    header.timeTag = time;
    header.readTime = secondsSinceStartup;
    encodeTvlRawPacketHeader(m_buffer, header, length);
    return writeRecordBytes(bytes, length);
}

qint64 FileWriterTvl::writeRawPacket(int deviceId, int messageId, int decoderKind, double time,
    double secondsSinceStartup, const QByteArray &bytes)
{
    return writeRawPacket(deviceId, messageId, decoderKind, time, secondsSinceStartup,
        bytes.constData(), bytes.size());
}

qint64 FileWriterTvl::writeDataRecord(int id, int kind, double time, const QByteArray &payload)
{
    if (!isOpen())
        return 0;
    TvlDataBlockHeader header;
    header.blockId = id;
    header.time = time;
    header.blockKind = kind;
    encodeTvlDataBlockHeader(m_buffer, header, payload.size());
    return writeRecordBytes(payload.constData(), payload.size());
}

qint64 FileWriterTvl::writeClockRecord(
    int event, double clockTime, double secondsSinceStartup, const QByteArray &payload)
{
    if (!isOpen())
        return 0;
    TvlClockHeader header;
    header.event = event;
    header.secondsSinceStartup = secondsSinceStartup;
    header.clockTime = clockTime;
    encodeTvlClockHeader(m_buffer, header, payload.size());
    return writeRecordBytes(payload.constData(), payload.size());
}

qint64 FileWriterTvl::writeStateRecord(int state, double clockTime, double secondsSinceStartup,
    int fileCounter, int sequenceNumber, int mode, float valueA, float valueB)
{
    if (!isOpen())
        return 0;
    TvlStateRecord record;
    record.state = state;
    record.secondsSinceStartup = secondsSinceStartup;
    record.clockTime = clockTime;
    record.fileCounter = fileCounter;
    record.sequenceNumber = sequenceNumber;
    record.mode = mode;
    record.valueA = valueA;
    record.valueB = valueB;
    encodeTvlStateRecord(m_buffer, record);
    return writeRecordBytes(nullptr, 0);
}

qint64 FileWriterTvl::writeDelayedHeaveRecord(
    int sourceId, double time, double delayedHeave, double value18, double value26)
{
    if (!isOpen())
        return 0;
    TvlDelayedHeaveRecord record;
    record.sourceId = sourceId;
    record.time = time;
    record.delayedHeave = static_cast<float>(delayedHeave);
    record.value18 = static_cast<float>(value18);
    record.value26 = static_cast<float>(value26);
    encodeTvlDelayedHeaveRecord(m_buffer, record);
    return writeRecordBytes(nullptr, 0);
}

qint64 FileWriterTvl::append(const QByteArray &bytes)
{
    if (!isOpen())
        return 0;
    m_buffer.resize(0);
    return writeRecordBytes(bytes.constData(), bytes.size());
}

qint64 FileWriterTvl::append(const std::vector<char> &bytes)
{
    if (!isOpen())
        return 0;
    m_buffer.resize(0);
    return writeRecordBytes(bytes.data(), static_cast<qint64>(bytes.size()));
}

qint64 FileWriterTvl::writeRecordBytes(const char *payload, qint64 payloadSize)
{
    if (payload != nullptr && payloadSize > 0)
        m_buffer.append(payload, static_cast<int>(payloadSize));
    if (m_buffer.isEmpty())
        return 0;
    const qint64 start = m_file->pos();
    const qint64 written = m_file->write(m_buffer.constData(), m_buffer.size());
    if (written == m_buffer.size())
        return written;
    // Cut a torn record off again, so that the next one follows the last complete one.
    if (written > 0 && start >= TvlFileHeader::size && m_file->resize(start))
        m_file->seek(start);
    return 0;
}

} // namespace Tvl::Decode
