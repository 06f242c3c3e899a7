#pragma once

#include <QMetaType>
#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <vector>

namespace Tvl::IO {

using ByteVector = std::vector<uint8_t>;

// One packet read from a port, or one chunk of bytes to be written to it.
struct DataMessage
{
    qint32 portId = 0;
    // Seconds since start-up on the performance-counter time base; the
    // consumer turns it into clock time.
    double upTime = 0.0;
    // Seconds since 1970-01-01 UTC; the fallback while the clock is not
    // synchronised.
    double systemTime = 0.0;
    // As received, markers included.
    ByteVector bytes;
};

using DataMessage_Ptr = std::shared_ptr<DataMessage>;

DataMessage_Ptr makeDataMessage(qint32 portId, double upTime, double systemTime, ByteVector bytes);

// Registers DataMessage_Ptr for queued signals under both of its names; safe
// to call from any thread, any number of times.
void registerDataMessageMetaTypes();

} // namespace Tvl::IO

Q_DECLARE_METATYPE(Tvl::IO::DataMessage_Ptr)
