#pragma once

#include "editor/SectionInfo.h"
#include "editor/SectionSettings.h"

#include <vector>

namespace Tvl::Traject {
class Trajectory;
}

// Cuts a trajectory into sections; only the first one starts visible.
class SectionBuilder
{
public:
    static std::vector<SectionInfo> build(
        const Tvl::Traject::Trajectory &trajectory, const SectionSettings &settings);
};
