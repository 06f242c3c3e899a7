#pragma once

#include "traject/CreatorSettingsBase.h"

#include <set>

namespace Tvl::Traject {

// Which precise heights make the virtual tide and how long its smoothing window is.
class VTideSettings : public CreatorSettingsBase
{
public:
    bool isAccepted(int quality) const { return acceptedQualities.count(quality) > 0; }
    int typeId() const override { return 1; }
    std::shared_ptr<CreatorSettingsBase> clone() const override;

    std::set<int> acceptedQualities { 4 };
    double filterLength = 30.0; // seconds, full width of the window
};

} // namespace Tvl::Traject
