#include "modules/remoting/RemoteRecordReader.h"

#include <QDebug>
#include <QIODevice>
#include <QtEndian>

namespace Remoting {

namespace {
constexpr int sizeWordOffset = 36;
}

RemoteRecordReader::RemoteRecordReader(QIODevice *device, qint64 maximumPayloadBytes)
    : m_device(device)
    , m_stream(device)
    , m_maximumPayload(maximumPayloadBytes)
{
    m_stream.setVersion(RemoteMessage::StreamVersion);
}

bool RemoteRecordReader::announcesTooMuch() const
{
    const QByteArray head = m_device->peek(sizeWordOffset + 8);
    if (head.size() < sizeWordOffset + 8)
        return false;
    const auto *bytes = reinterpret_cast<const uchar *>(head.constData());
    if (qFromBigEndian<quint64>(bytes) != RemoteMessage::Magic
        || qFromBigEndian<qint32>(bytes + 8) != RemoteMessage::FormatVersion)
        return false;
    const qint64 size = qFromBigEndian<qint32>(bytes + sizeWordOffset);
    const quint32 length = qFromBigEndian<quint32>(bytes + sizeWordOffset + 4);
    return size > m_maximumPayload || (length != 0xFFFFFFFFu && length > m_maximumPayload);
}

std::vector<RemoteMessage> RemoteRecordReader::readAvailable(std::size_t mostRecords)
{
    std::vector<RemoteMessage> records;
    while (!m_overrun && (mostRecords == 0 || records.size() < mostRecords)) {
        if (announcesTooMuch()) {
            m_overrun = true;
            break;
        }
        m_stream.startTransaction();
        RemoteMessage record;
        const bool ok = record.read(m_stream);
        if (!m_stream.commitTransaction()) {
            if (m_stream.status() == QDataStream::ReadCorruptData) {
                // The broken record is consumed; go on behind it.
                m_stream.resetStatus();
                continue;
            }
            qDebug() << "Serialization not complete, waiting for more data";
            break;
        }
        if (ok) {
            record.decompress();
            records.push_back(std::move(record));
        }
    }
    return records;
}

} // namespace Remoting
