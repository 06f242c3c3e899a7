#include "decode/formats/ConfigLinkProviderBase.h"

namespace Tvl::Decode::Fmt {

ConfigLinkProviderBase::~ConfigLinkProviderBase() = default;

bool ConfigLinkProviderBase::canLink(qint32 itemId) const
{
    return itemId == 101 || itemId == 508 || itemId == 509 || !linksFor(itemId).isEmpty();
}

} // namespace Tvl::Decode::Fmt
