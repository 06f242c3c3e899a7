/*
 * Walks a recording from packet to packet by length and sync word. The caller passes each packet's
 * length to intact and step; m_position is the current place, while m_stepped keeps where the last
 * length led, before any search for a sync.
 */
#include "decode/wassp/WASSPPacketFile.h"

#include "decode/files/ChangedWhileRead.h"
#include "decode/wassp/WASSPPacketDecoder.h"

#include <QtEndian>

#include <algorithm>

namespace Tvl::Decode {

bool WASSPPacketFile::open(const QString &path)
{
    close();
    m_path = path;
    return m_file.open(path);
}

void WASSPPacketFile::close()
{
    m_file.close();
    m_position = m_stepped = 0;
}

void WASSPPacketFile::setPosition(qint64 position)
{
    m_position = m_stepped = std::clamp<qint64>(position, 0, m_file.size());
}

const char *WASSPPacketFile::current() const
{
    return reinterpret_cast<const char *>(m_file.begin()) + m_position;
}

int WASSPPacketFile::progressPercent() const
{
    if (!isOpen() || m_file.size() <= 0)
        return 0;
    // Multiplying first keeps the integer division from giving 0 until the end.
    return int(m_position * 100 / m_file.size());
}

// Needs at least four bytes left, which step checks first.
bool WASSPPacketFile::syncAtPosition() const
{
    return qFromLittleEndian<quint32>(current()) == syncWord;
}

bool WASSPPacketFile::step(quint32 packetLength)
{
    // A length shorter than the frame header cannot be right, so the search resumes one byte on; a
    // length of 0 would otherwise find the same sync forever.
    const qint64 length
        = packetLength < WASSPPacketDecoder::frameHeaderSize ? 1 : qint64(packetLength);
    m_position = m_stepped = std::min(m_position + length, m_file.size());
    while (remaining() >= 4) {
        if (syncAtPosition())
            return true;
        ++m_position;
    }
    m_position = m_file.size();
    return false;
}

bool WASSPPacketFile::intact(quint32 packetLength, QString &error)
{
    // The header is read whatever length it gives: a packet left with only its sync reads a
    // length of 0 from the zeros past the cut.
    const qint64 length = std::max<qint64>(packetLength, WASSPPacketDecoder::frameHeaderSize);
    if (recordIntact(m_file, m_position, std::min(length, remaining()), m_path,
            QStringLiteral("packets"), error))
        return true;
    // Moving to the end stops further reading.
    m_position = m_file.size();
    return false;
}

bool WASSPPacketFile::endsWhole(QString &error) const
{
    // Uses m_stepped because a failed search has already moved m_position to the end.
    return Decode::endsWhole(m_file, m_stepped, m_path, QStringLiteral("packets"), error);
}

} // namespace Tvl::Decode
