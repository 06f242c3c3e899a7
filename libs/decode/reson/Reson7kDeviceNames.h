#pragma once

#include <QString>
#include <QtGlobal>

namespace Tvl::Decode::Reson7k {

// The published name of a 7k device identifier, or the identifier as decimal text.
QString deviceName(quint32 identifier);

} // namespace Tvl::Decode::Reson7k
