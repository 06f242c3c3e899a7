#pragma once

#include "decode/decoders/DecoderOXTS.h"

namespace Tvl::Decode {

// Coda Octopus F-series motion sensors ("F180/F185/F175"): the NCOM layout extended by
// heave and delayed heave (MCOM).
class DecoderCodaOctopusMotion : public DecoderOXTS
{
public:
    static constexpr qint32 decoderKind = 119;

    DecoderCodaOctopusMotion();
    ~DecoderCodaOctopusMotion() override;

    qint32 kind() const override;
    bool isNcom() const override;
};

} // namespace Tvl::Decode
