#pragma once

#include "acquisition/packetizers/DataMessage.h"

#include <QtGlobal>

#include <vector>

namespace Tvl::IO {

// What one read of a port gave.
struct sReadResult
{
    // Bytes taken from the device, before cutting.
    qint64 byteCount = 0;
    // Cut from them, in stream order.
    std::vector<DataMessage_Ptr> packets;
    // Datagrams the system dropped before the port could read them, since the read before.
    qint64 droppedCount = 0;
};

} // namespace Tvl::IO
