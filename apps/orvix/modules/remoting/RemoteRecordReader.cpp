/*
 * Cuts whole records out of a device's byte stream in one of two ways. Until an authenticator is
 * set, each record is tried in a stream transaction that is rolled back when bytes are lacking;
 * afterwards the header is peeked and nothing is consumed until record and trailer are both
 * buffered. Both loops share the size check, and both stop for good once an overrun or a failure
 * is noted, since neither is cleared again.
 */
#include "modules/remoting/RemoteRecordReader.h"

#include "modules/remoting/RecordAuthenticator.h"

#include <QDebug>
#include <QIODevice>
#include <QtEndian>

namespace Remoting {

namespace {

// The magic (8), version, type, reserved word and client id (4 each), time (8) and compression
// level (4) come first, in the order RemoteMessage::write puts them.
constexpr int sizeWordOffset = 36;
// Magic to the payload's length word.
constexpr int headBytes = sizeWordOffset + 8;

// Looks at 12 bytes without a length check, so the caller must have made sure of them.
bool startsARecord(const uchar *bytes)
{
    return qFromBigEndian<quint64>(bytes) == RemoteMessage::Magic
        && qFromBigEndian<qint32>(bytes + 8) == RemoteMessage::FormatVersion;
}

// The byte array's length word; a null payload has none of its bytes.
qint64 payloadLength(const uchar *bytes)
{
    const quint32 length = qFromBigEndian<quint32>(bytes + sizeWordOffset + 4);
    return length == 0xFFFFFFFFu ? 0 : qint64(length);
}

const uchar *unsignedBytes(const QByteArray &bytes)
{
    return reinterpret_cast<const uchar *>(bytes.constData());
}

} // namespace

RemoteRecordReader::RemoteRecordReader(QIODevice *device, qint64 maximumPayloadBytes)
    : m_device(device)
    , m_stream(device)
    , m_maximumPayload(maximumPayloadBytes)
{
    m_stream.setVersion(RemoteMessage::StreamVersion);
}

RemoteRecordReader::~RemoteRecordReader() = default;

void RemoteRecordReader::authenticate(std::unique_ptr<RecordAuthenticator> authenticator)
{
    m_authenticator = std::move(authenticator);
}

// Judges by the peeked header alone, before any payload is waited for. A short head, or one that
// starts no record, gives false and is left to the calling loop.
bool RemoteRecordReader::announcesTooMuch(const QByteArray &head) const
{
    if (head.size() < headBytes || !startsARecord(unsignedBytes(head)))
        return false;
    const auto *bytes = unsignedBytes(head);
    const qint64 size = qFromBigEndian<qint32>(bytes + sizeWordOffset);
    const quint32 length = qFromBigEndian<quint32>(bytes + sizeWordOffset + 4);
    return size > m_maximumPayload || (length != 0xFFFFFFFFu && length > m_maximumPayload);
}

bool RemoteRecordReader::wantsMore(std::size_t read, std::size_t mostRecords) const
{
    return !m_overrun && m_failure.isEmpty() && (mostRecords == 0 || read < mostRecords);
}

std::vector<RemoteMessage> RemoteRecordReader::readAvailable(std::size_t mostRecords)
{
    // The path is chosen once per call. RemoteServer asks for one record at a time until the link
    // is proven, so the bytes behind the last handshake record already take the authenticated
    // path.
    return m_authenticator ? readAuthenticated(mostRecords) : readPlain(mostRecords);
}

std::vector<RemoteMessage> RemoteRecordReader::readPlain(std::size_t mostRecords)
{
    std::vector<RemoteMessage> records;
    while (wantsMore(records.size(), mostRecords)) {
        if (announcesTooMuch(m_device->peek(headBytes))) {
            m_overrun = true;
            break;
        }
        // When bytes run out, the commit fails and puts the device back to the record's first
        // byte, so a later call tries the whole record again.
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
        // A record that read() refused stays consumed up to where it gave up, 8 bytes for a wrong
        // magic, and the loop tries again from there.
        if (ok) {
            record.decompress();
            records.push_back(std::move(record));
        }
    }
    return records;
}

std::vector<RemoteMessage> RemoteRecordReader::readAuthenticated(std::size_t mostRecords)
{
    std::vector<RemoteMessage> records;
    while (wantsMore(records.size(), mostRecords)) {
        const QByteArray head = m_device->peek(headBytes);
        if (head.size() < headBytes)
            break;
        // An authenticated stream has no noise to step over.
        if (!startsARecord(unsignedBytes(head))) {
            m_failure = QStringLiteral("a record came without its header");
            break;
        }
        if (announcesTooMuch(head)) {
            m_overrun = true;
            break;
        }
        // A payload of 100 bytes makes a record of 46 + 100 = 146 bytes. If the trailer is not
        // there yet either, nothing is read and the next call finds the header in place.
        const qint64 length = RemoteMessage::FramingBytes + payloadLength(unsignedBytes(head));
        if (m_device->bytesAvailable() < length + RecordAuthenticator::TrailerBytes)
            break;
        // The bytes handed to verify() are the very ones parsed below, so no field beyond the
        // header words is used before the record has passed.
        const QByteArray bytes = m_device->read(length);
        const QByteArray trailer = m_device->read(RecordAuthenticator::TrailerBytes);
        m_failure = m_authenticator->verify(bytes, trailer);
        if (!m_failure.isEmpty())
            break;
        QDataStream stream(bytes);
        stream.setVersion(RemoteMessage::StreamVersion);
        RemoteMessage record;
        if (!record.read(stream)) {
            m_failure = QStringLiteral("an authenticated record does not read");
            break;
        }
        record.decompress();
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace Remoting
