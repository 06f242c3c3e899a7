#pragma once

#include "data/IData.h"

#include <cstdint>

namespace Tvl::MbeCalc {

// One backscatter item of a ping, kept until its ping is computed.
struct BackscatterEntry
{
    Data::IData_Ptr item;
    // 0 when the sonar does not number its backscatter.
    std::int32_t pingNumber = 0;
};

} // namespace Tvl::MbeCalc
