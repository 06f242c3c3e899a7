#pragma once

#include "math/CRSDef.h"

namespace Tvl::Decode {

class ICodecOptions;

// What the result-reader factory hands every result reader.
struct ResultReaderOptions
{
    Math::CRSDef crs; // kind 0: none
    bool keepHeights = false;
    bool keepRecordOffsets = false;
    bool useNavigationHeight = false;
    ICodecOptions *codecOptions = nullptr; // not owned
};

} // namespace Tvl::Decode
