#pragma once

namespace Tvl::View {

// What a layer may be fed its data through; the kinds that take data cast it
// to their own provider interface.
class ILayerDataProviderBase
{
public:
    virtual ~ILayerDataProviderBase() = default;
};

} // namespace Tvl::View
