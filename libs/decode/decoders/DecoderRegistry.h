#pragma once

#include "decode/decoders/IDecoder.h"

#include <QtGlobal>

#include <memory>
#include <vector>

namespace Tvl::Decode {

using SurveyConfig::Devices::IDecoder;

// One row of the fixed table of decoder kinds. The numbers are stored in raw files,
// so the table never changes; a class not built into this library has no factory.
struct DecoderKindEntry
{
    qint32 kind = 0;
    const char *className = nullptr;
    std::unique_ptr<IDecoder> (*create)() = nullptr;
};

// Every kind number with its class, in kind order; 153 has no class.
const std::vector<DecoderKindEntry> &decoderKinds();

// A new decoder of the class registered under the kind; null for an unknown kind or a
// class that is not available.
std::unique_ptr<IDecoder> createDecoder(qint32 kind);

} // namespace Tvl::Decode
