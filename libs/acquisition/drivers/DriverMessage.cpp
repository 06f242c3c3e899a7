#include "acquisition/drivers/DriverMessage.h"

namespace Tvl::OrvixShared {

DriverMessage::DriverMessage()
    : DriverMessage(0)
{ }

DriverMessage::DriverMessage(qint32 type)
    : m_type(type)
    , m_payload(std::make_shared<QVariantMap>())
{ }

DriverMessage::~DriverMessage() = default;

void DriverMessage::registerMetaType()
{
    qRegisterMetaType<DriverMessage>("Tvl::OrvixShared::DriverMessage");
}

} // namespace Tvl::OrvixShared
