#include "traject/VTideSettings.h"

namespace Tvl::Traject {

std::shared_ptr<CreatorSettingsBase> VTideSettings::clone() const
{
    return std::make_shared<VTideSettings>(*this);
}

} // namespace Tvl::Traject
