#include "acquisition/packetizers/PacketizerBase.h"

#include <algorithm>

namespace Tvl::IO {

namespace {

// The length field at pos, which the caller has checked lies in the buffer.
qint64 readLengthField(const ByteVector &buffer, std::size_t pos, qint32 lengthKind)
{
    const auto byte = [&](std::size_t i) { return static_cast<quint32>(buffer[pos + i]); };
    switch (lengthKind) {
    case LengthInt32:
    case LengthInt32Alias:
        return static_cast<qint32>(byte(0) | (byte(1) << 8) | (byte(2) << 16) | (byte(3) << 24));
    case LengthInt32BigEndian:
        return static_cast<qint32>((byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3));
    case LengthUInt16:
        return static_cast<qint64>(byte(0) | (byte(1) << 8));
    case LengthUInt8:
        return static_cast<qint64>(byte(0));
    default:
        return 0;
    }
}

} // namespace

PacketizerBase::PacketizerBase(const PacketFraming &framing)
    : m_framing(framing)
{ }

PacketizerBase::~PacketizerBase() = default;

void PacketizerBase::init(qint32 portId, double bytesPerSecond)
{
    m_portId = portId;
    m_secondsPerByte = bytesPerSecond != 0.0 ? 1.0 / bytesPerSecond : 0.0;
    m_buffer.clear();
}

std::vector<DataMessage_Ptr> PacketizerBase::packetize(
    const ByteVector &bytes, double systemTime, double upTime)
{
    takeBytes(bytes, systemTime, upTime);

    std::vector<DataMessage_Ptr> packets;
    for (;;) {
        qint32 position
            = m_framing.startMarker.empty() ? 0 : findMarker(m_buffer, m_framing.startMarker, 0);
        const qint32 length = findPacket(position);
        if (length == -1) {
            m_buffer.clear();
            break;
        }
        // A frame search of a subclass that answers beyond the buffered bytes
        // waits for more, like an incomplete frame.
        if (position < 0 || length <= 0
            || static_cast<qint64>(position) + length > static_cast<qint64>(m_buffer.size())) {
            break;
        }
        const auto first = m_buffer.begin() + position;
        packets.push_back(
            makeDataMessage(m_portId, upTime, systemTime, ByteVector(first, first + length)));
        consumeBytes(static_cast<qint64>(position) + length, systemTime, upTime);
    }
    trimBuffer();
    return packets;
}

void PacketizerBase::takeBytes(const ByteVector &bytes, double &systemTime, double &upTime)
{
    systemTime = timeBefore(systemTime, static_cast<qint64>(bytes.size()));
    upTime = timeBefore(upTime, static_cast<qint64>(bytes.size()));
    m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.end());
}

void PacketizerBase::consumeBytes(qint64 count, double &systemTime, double &upTime)
{
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + count);
    upTime += static_cast<double>(count) * m_secondsPerByte;
    systemTime += static_cast<double>(count) * m_secondsPerByte;
}

qint32 PacketizerBase::overflowDropCount(const ByteVector &) const
{
    return -1;
}

qint32 PacketizerBase::findPacket(qint32 &position)
{
    if (position < 0) {
        return 0;
    }
    const qint64 buffered = static_cast<qint64>(m_buffer.size());
    const qint64 offset = m_framing.lengthOffset;
    const qint64 adjust = m_framing.adjust;
    const qint64 startLength = static_cast<qint64>(m_framing.startMarker.size());
    const qint64 endLength = static_cast<qint64>(m_framing.endMarker.size());
    qint64 length = 0;

    if (m_framing.lengthKind == LengthFixed) {
        length = offset;
    } else if (m_framing.lengthKind == LengthByMarkers) {
        if (endLength > 0) {
            const qint32 end = findMarker(
                m_buffer, m_framing.endMarker, static_cast<qint32>(position + startLength));
            if (end < 0) {
                return 0;
            }
            length = end + endLength - position;
        } else {
            if (startLength == 0) {
                return 0;
            }
            const qint32 next = findMarker(
                m_buffer, m_framing.startMarker, static_cast<qint32>(position + startLength));
            if (next < 0) {
                return 0;
            }
            length = next - position;
        }
    } else {
        const qint64 width = lengthFieldWidth(m_framing.lengthKind);
        if (offset + adjust + position + width >= buffered) {
            return 0;
        }
        // A negative adjust or offset must not let the field reach outside
        // the buffered bytes.
        const qint64 field = position + offset;
        if (field < 0 || field + width > buffered) {
            return 0;
        }
        qint64 value
            = readLengthField(m_buffer, static_cast<std::size_t>(field), m_framing.lengthKind);
        if (!m_framing.lengthIsTotal) {
            value += offset + width;
        }
        length = value + adjust;
    }

    if (length == 0) {
        return 0;
    }
    if (length < 0) {
        return -1;
    }
    if (position + length > buffered) {
        return 0;
    }
    if (hasLengthField(m_framing.lengthKind) && endLength > 0) {
        const qint64 endAt = position + length - endLength;
        if (endAt < position
            || findMarker(m_buffer, m_framing.endMarker, static_cast<qint32>(endAt)) != endAt) {
            return -1;
        }
    }
    return static_cast<qint32>(length);
}

bool PacketizerBase::declaredLength(qint32 position, qint64 &length) const
{
    if (position < 0 || !hasLengthField(m_framing.lengthKind)) {
        return false;
    }
    const qint64 width = lengthFieldWidth(m_framing.lengthKind);
    const qint64 field = static_cast<qint64>(position) + m_framing.lengthOffset;
    if (field < 0 || field + width > static_cast<qint64>(m_buffer.size())) {
        return false;
    }
    length = readLengthField(m_buffer, static_cast<std::size_t>(field), m_framing.lengthKind);
    if (!m_framing.lengthIsTotal) {
        length += m_framing.lengthOffset + width;
    }
    length += m_framing.adjust;
    return true;
}

qint32 PacketizerBase::bufferLimit() const
{
    return m_framing.maxLength > 0 ? m_framing.maxLength : DefaultBufferLimit;
}

void PacketizerBase::clearBuffer()
{
    m_buffer.clear();
}

double PacketizerBase::timeBefore(double time, qint64 byteCount) const
{
    return time - static_cast<double>(byteCount) * m_secondsPerByte;
}

void PacketizerBase::trimBuffer()
{
    const qint64 limit = bufferLimit();
    const qint64 buffered = static_cast<qint64>(m_buffer.size());
    if (buffered <= limit) {
        return;
    }
    qint64 drop = overflowDropCount(m_buffer);
    if (drop == -1) {
        drop = buffered - limit;
    }
    // An overflow rule of a subclass may keep more, but never past the
    // default bound.
    const qint64 hardLimit = std::max<qint64>(limit, DefaultBufferLimit);
    drop = std::clamp<qint64>(drop, std::max<qint64>(buffered - hardLimit, 0), buffered);
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + drop);
}

} // namespace Tvl::IO
