#pragma once

#include "decode/kongsberg/KongsbergRecords.h"
#include "math/CRSDef.h"
#include "math/Point3D.h"

#include <memory>
#include <vector>

namespace Tvl::Data {
class PingResult;
} // namespace Tvl::Data

namespace Tvl::Decode::KongsbergEM {

// Puts soundings given relative to a sonar reference point into the target grid: the
// WGS 84 to target transform, with the grid convergence and scale factors of the point it
// was made at.
class SoundingPlacement
{
public:
    SoundingPlacement(const Math::CRSDef &target, bool keepHeights);
    ~SoundingPlacement();
    SoundingPlacement(const SoundingPlacement &) = delete;
    SoundingPlacement &operator=(const SoundingPlacement &) = delete;

    // Makes the transform and takes convergence and scales at (longitude, latitude, height).
    void prepare(double longitude, double latitude, double height);
    bool isPrepared() const;
    // Geographic degrees and height in, target coordinates out.
    bool toTarget(Math::Point3D &point) const;
    // One beam per sounding around the reference point (target coordinates) under the
    // vessel heading; the ping header must already hold its time.
    void placeBeams(Data::PingResult &ping, const std::vector<SoundingRecord> &soundings,
        const Math::Point3D &reference, double heading) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace Tvl::Decode::KongsbergEM
