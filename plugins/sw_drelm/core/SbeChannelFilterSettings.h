#pragma once

namespace Tvl::Drelm {

// The height filters of one channel position.
struct SbeChannelFilterSettings
{
    bool clipShallow = true;
    bool despikingEnabled = true;
    bool smoothingEnabled = true;
    double clipShallowMaxHeight = 0.0; // metres
    int smoothingWindow = 20; // points
    double despikeGate = 1.0; // metres

    bool operator==(const SbeChannelFilterSettings &other) const
    {
        return clipShallow == other.clipShallow && despikingEnabled == other.despikingEnabled
            && smoothingEnabled == other.smoothingEnabled
            && clipShallowMaxHeight == other.clipShallowMaxHeight
            && smoothingWindow == other.smoothingWindow && despikeGate == other.despikeGate;
    }
    bool operator!=(const SbeChannelFilterSettings &other) const { return !(*this == other); }
};

} // namespace Tvl::Drelm
