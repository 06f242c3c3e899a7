#pragma once

#include "data/raw/RawData.h"

namespace Tvl::Data {

// Auxiliary observations (draft, tide, sound velocity, generic values...) whose records
// the decoder appends or fills itself.
class RawDataAux : public RawData
{
public:
    RawDataAux() = default;
    // That many empty records for the decoder to fill.
    explicit RawDataAux(int recordCount);
    ~RawDataAux() override;

    qint32 getKind() const override;
    void clear() override;
};

} // namespace Tvl::Data
