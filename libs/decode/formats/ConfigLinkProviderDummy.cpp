/*
 * Implements clone by copying the provider, which adds no state to its base class.
 */
#include "decode/formats/ConfigLinkProviderDummy.h"

namespace Tvl::Decode::Fmt {

ConfigLinkProviderDummy::~ConfigLinkProviderDummy() = default;

std::shared_ptr<ConfigLinkProviderBase> ConfigLinkProviderDummy::clone() const
{
    return std::make_shared<ConfigLinkProviderDummy>(*this);
}

} // namespace Tvl::Decode::Fmt
