#pragma once

#include <memory>

namespace Tvl::Decode {

class ICodec;
class ICodecOptions;

// A new codec of a point or ping file type, given the options; null for a type without one.
std::unique_ptr<ICodec> createCodec(int fileType, ICodecOptions *options);

} // namespace Tvl::Decode
