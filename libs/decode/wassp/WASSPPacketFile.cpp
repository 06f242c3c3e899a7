#include "decode/wassp/WASSPPacketFile.h"

#include "decode/wassp/WASSPPacketDecoder.h"

#include <QtEndian>

#include <algorithm>

namespace Tvl::Decode {

bool WASSPPacketFile::open(const QString &path)
{
    close();
    return m_file.open(path);
}

void WASSPPacketFile::close()
{
    m_file.close();
    m_position = 0;
}

void WASSPPacketFile::setPosition(qint64 position)
{
    m_position = std::clamp<qint64>(position, 0, m_file.size());
}

const char *WASSPPacketFile::current() const
{
    return reinterpret_cast<const char *>(m_file.begin()) + m_position;
}

int WASSPPacketFile::progressPercent() const
{
    if (!isOpen() || m_file.size() <= 0)
        return 0;
    return int(m_position * 100 / m_file.size());
}

bool WASSPPacketFile::syncAtPosition() const
{
    return qFromLittleEndian<quint32>(current()) == syncWord;
}

bool WASSPPacketFile::step(quint32 packetLength)
{
    const qint64 length
        = packetLength < WASSPPacketDecoder::frameHeaderSize ? 1 : qint64(packetLength);
    m_position = std::min(m_position + length, m_file.size());
    while (remaining() >= 4) {
        if (syncAtPosition())
            return true;
        ++m_position;
    }
    m_position = m_file.size();
    return false;
}

} // namespace Tvl::Decode
