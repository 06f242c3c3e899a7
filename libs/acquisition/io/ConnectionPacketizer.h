#pragma once

#include "acquisition/packetizers/IPacketizer.h"

#include <memory>

namespace Tvl::IO {

// A port's packetizer that each new connection starts afresh: a packet never holds bytes of
// two connections. The part of a packet left from the connection before is dropped; it would
// only ever be joined to the first bytes of the next one.
class ConnectionPacketizer
{
public:
    explicit ConnectionPacketizer(std::unique_ptr<IPacketizer> initial);

    // A clone of the given one, as it stands, is what every connection starts from.
    void set(const IPacketizer &packetizer);
    // Forgets what the connection before left buffered.
    void restart();
    IPacketizer *get() const { return m_working.get(); }

private:
    std::unique_ptr<IPacketizer> m_start;
    std::unique_ptr<IPacketizer> m_working;
};

} // namespace Tvl::IO
