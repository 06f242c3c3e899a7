#pragma once

#include "data/IData.h"

#include <QByteArray>

namespace Remoting {

// The item a remote display takes from a payload of that kind; null for a
// kind it does not read or a payload that does not read.
Tvl::Data::IData_Ptr readReceivedItem(qint32 kind, const QByteArray &payload);
// The item's stream form as the link carries it; empty when it writes nothing.
QByteArray itemPayload(const Tvl::Data::IData &item);

} // namespace Remoting
