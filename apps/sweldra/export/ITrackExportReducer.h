#pragma once

#include "math/PolyLine3D.h"

#include <cstdint>

namespace Tvl::Data {
class PingResult;
}
namespace Tvl::Util {
class IProgress;
}

// Turns the pings of one point file into the positions its track is written with.
class ITrackExportReducer
{
public:
    virtual ~ITrackExportReducer() = default;

    // chartTrack: the track line the chart view draws for the file, or null.
    virtual void begin(const Tvl::Math::PolyLine3D *chartTrack, int32_t fileId) = 0;
    virtual void addPing(const Tvl::Data::PingResult &ping) = 0;
    virtual Tvl::Math::PolyLine3D result(Tvl::Util::IProgress *progress) = 0;
};
