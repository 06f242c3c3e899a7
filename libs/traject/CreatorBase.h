#pragma once

#include <memory>

namespace Tvl::Util {
class IProgress;
}

namespace Tvl::Traject {

class Trajectory;

// Something that makes a trajectory from other data.
class CreatorBase
{
public:
    virtual ~CreatorBase();

    virtual int kind() const = 0;
    virtual void hook();
    virtual std::shared_ptr<void> settings() const;
    // Replaces the trajectory's content; a result code of the creator.
    virtual int create(Trajectory &trajectory, Util::IProgress *progress) = 0;
};

} // namespace Tvl::Traject
