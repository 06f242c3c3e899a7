#include "logging/LoggerPreRoll.h"

LoggerPreRoll::LoggerPreRoll(double spanSeconds)
    : m_span(spanSeconds)
{ }

void LoggerPreRoll::add(
    const Tvl::OrvixShared::Message_RawData &message, const std::vector<bool> &runIn)
{
    m_elements.push_back({ message, runIn });
    m_bytes += bytesOf(message);
    if (m_elements.size() < 2)
        return;
    // Once trimming has begun it goes on down to an empty buffer: a single message that
    // spans more than the limit by itself goes too.
    while (!m_elements.empty() && currentSpan() > m_span) {
        m_bytes -= bytesOf(m_elements.front().message);
        m_elements.pop_front();
    }
}

quint64 LoggerPreRoll::bytesOf(const Tvl::OrvixShared::Message_RawData &message)
{
    quint64 bytes = 0;
    for (const auto &packet : message.packets) {
        if (packet)
            bytes += packet->bytes.size();
    }
    return bytes;
}

double LoggerPreRoll::currentSpan() const
{
    const auto &oldest = m_elements.front().message.packets;
    const auto &newest = m_elements.back().message.packets;
    if (oldest.empty() || newest.empty() || !oldest.front() || !newest.back())
        return 0.0;
    return newest.back()->upTime - oldest.front()->upTime;
}
