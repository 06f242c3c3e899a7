#include "acquisition/bus/OrvixMessage.h"

#include "acquisition/items/EsProcSettingsChangeRequest.h"
#include "acquisition/items/LinePlanning.h"
#include "acquisition/items/Message_RawData.h"
#include "data/results/PingResult.h"

namespace Tvl::OrvixShared {

OrvixMessage::OrvixMessage(qint32 senderId, Data::IData *data)
    : m_senderId(senderId)
    , m_data(data)
{ }

OrvixMessage::OrvixMessage(qint32 senderId, const Data::IData_Ptr &data)
    : m_senderId(senderId)
    , m_data(data)
{ }

OrvixMessage::~OrvixMessage() = default;

qint32 OrvixMessage::dataKind() const
{
    return m_data ? m_data->getKind() : 0;
}

Data::PingResult *OrvixMessage::asPingResult() const
{
    return dataAs<Data::PingResult>();
}

Message_RawData *OrvixMessage::asRawData() const
{
    return dataAs<Message_RawData>();
}

EsProcSettingsChangeRequest *OrvixMessage::asEsProcSettingsChangeRequest() const
{
    return dataAs<EsProcSettingsChangeRequest>();
}

LinePlanning *OrvixMessage::asLinePlanning() const
{
    return dataAs<LinePlanning>();
}

} // namespace Tvl::OrvixShared
