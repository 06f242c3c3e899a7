#include "acquisition/packetizers/DataMessage.h"

namespace Tvl::IO {

DataMessage_Ptr makeDataMessage(qint32 portId, double upTime, double systemTime, ByteVector bytes)
{
    auto message = std::make_shared<DataMessage>();
    message->portId = portId;
    message->upTime = upTime;
    message->systemTime = systemTime;
    message->bytes = std::move(bytes);
    return message;
}

void registerDataMessageMetaTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<DataMessage_Ptr>("Tvl::IO::DataMessage_Ptr");
        qRegisterMetaType<DataMessage_Ptr>("TvlIODataMessage_Ptr");
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace Tvl::IO
