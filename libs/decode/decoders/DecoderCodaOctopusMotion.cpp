#include "decode/decoders/DecoderCodaOctopusMotion.h"

namespace Tvl::Decode {

DecoderCodaOctopusMotion::DecoderCodaOctopusMotion() = default;

DecoderCodaOctopusMotion::~DecoderCodaOctopusMotion() = default;

qint32 DecoderCodaOctopusMotion::kind() const
{
    return decoderKind;
}

bool DecoderCodaOctopusMotion::isNcom() const
{
    return false;
}

} // namespace Tvl::Decode
