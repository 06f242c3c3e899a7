#pragma once

#include <QString>
#include <QtGlobal>

namespace Tvl::Data {

// The name of a raw message type as decoders give it: "Unknown" for 0, the number in
// square brackets for a type no decoder gives.
QString rawRecordTypeName(qint32 type);

} // namespace Tvl::Data
