#include "acquisition/io/ConnectionPacketizer.h"

namespace Tvl::IO {

ConnectionPacketizer::ConnectionPacketizer(std::unique_ptr<IPacketizer> initial)
    : m_start(std::move(initial))
    , m_working(m_start->clone())
{ }

void ConnectionPacketizer::set(const IPacketizer &packetizer)
{
    m_start = packetizer.clone();
    m_working = m_start->clone();
}

void ConnectionPacketizer::restart()
{
    m_working = m_start->clone();
}

} // namespace Tvl::IO
