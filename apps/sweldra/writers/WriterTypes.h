#pragma once

#include "decode/files/PlannedLine.h"
#include "math/OrientedBox2D.h"

#include <QString>

#include <cfloat>
#include <cstdint>
#include <set>
#include <vector>

namespace Tvl::MbeProc::SWShared {

// Which product a writer makes; also the bits of a writer set's mask.
namespace WriterKind {
constexpr int32_t ResultFile = 1;
constexpr int32_t Hull = 2;
constexpr int32_t SpatialIndex = 4;
constexpr int32_t Track = 8;
constexpr int32_t FileGrid = 16;
constexpr int32_t All = 255;
} // namespace WriterKind

struct WriterOpenResult
{
    bool ok = false;
    QString outputPath;
    int32_t kind = 0;
};

// One ping on its way through the writers, filled by them in their order.
struct PingWriteInfo
{
    bool ok = false; // the result file holds the ping
    uint32_t recordSize = 0;
    uint64_t recordPosition = 0;
    bool footprintComputed = false;
    Math::OrientedBox2D footprint;
};

// A planned-line record of the input file, copied into the project's result file.
struct LineRecord
{
    double time = 0.0;
    Decode::PlannedLine line;
};
using LineRecords = std::vector<LineRecord>;

using SystemIdSet = std::set<int32_t>;

} // namespace Tvl::MbeProc::SWShared
