#pragma once

#include "math/PolyLine3D.h"

#include <QString>

#include <vector>

namespace Tvl::Decode {

// A planned-line record as a codec decodes it. recordLength is the length the record
// declares; valid is set only when the whole record was given and is consistent.
struct LineRecordInfo
{
    int recordLength = 0;
    bool valid = false;
    int lineId = 0;
    int value8 = 0;
    QString name;
    Math::PolyLine3D vertices;
    std::vector<double> chainages;
};

} // namespace Tvl::Decode
