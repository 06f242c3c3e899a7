/*
 * Gives creators defaults: an empty hook and null settings.
 */
#include "traject/CreatorBase.h"

namespace Tvl::Traject {

CreatorBase::~CreatorBase() = default;

void CreatorBase::hook() { }

std::shared_ptr<void> CreatorBase::settings() const
{
    return {};
}

} // namespace Tvl::Traject
