#pragma once

#include "decode/files/ICodecOptions.h"

namespace Tvl::Decode {

// Codec options that carry nothing, for formats that need none; users treat them as absent.
class CodecOptionsDummy : public ICodecOptions
{
public:
    int fileType() const override { return 0; }
    std::unique_ptr<ICodecOptions> clone() const override
    {
        return std::make_unique<CodecOptionsDummy>();
    }
};

} // namespace Tvl::Decode
