#pragma once

#include <QtGlobal>

// Kind numbers of the bus items that decide where a batch is routed.
namespace Tvl::OrvixShared::BusKind {

constexpr qint32 PingResult = 100;
constexpr qint32 VehiclePosResult = 101;
constexpr qint32 ParsedData = 503;
constexpr qint32 RawData = 504;

} // namespace Tvl::OrvixShared::BusKind
