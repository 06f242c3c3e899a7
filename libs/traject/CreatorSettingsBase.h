#pragma once

#include <memory>

namespace Tvl::Traject {

// Settings handed to a trajectory creator.
class CreatorSettingsBase
{
public:
    virtual ~CreatorSettingsBase();
    virtual double value() const { return 0.0; }
    virtual int typeId() const = 0;
    virtual std::shared_ptr<CreatorSettingsBase> clone() const = 0;
};

} // namespace Tvl::Traject
