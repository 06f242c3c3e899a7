#pragma once

namespace Tvl::Gantrel {

struct BlockTransform;

// The fit of the block at a placement: mean distance in metres from the block
// points to their nearest survey points, 0 when either cloud is empty.
class IFitEvaluator
{
public:
    virtual ~IFitEvaluator() = default;
    virtual double fitFor(const BlockTransform &transform) = 0;
};

} // namespace Tvl::Gantrel
