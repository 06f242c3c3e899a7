/*
 * Gives the abstract core interface its virtual destructor, defined out of line.
 */
#include "decode/decoders/IDecoderKnudsenCore.h"

namespace Tvl::Decode {

IDecoderKnudsenCore::~IDecoderKnudsenCore() = default;

} // namespace Tvl::Decode
