/*
 * Defines the virtual destructor, so deletion through the base works.
 */
#include "traject/CreatorSettingsBase.h"

namespace Tvl::Traject {

CreatorSettingsBase::~CreatorSettingsBase() = default;

} // namespace Tvl::Traject
