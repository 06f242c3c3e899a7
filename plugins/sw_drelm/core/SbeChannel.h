#pragma once

#include "SbeSounding.h"

#include <QString>

#include <vector>

namespace Tvl::Drelm {

// The soundings of one echo-sounder system of the line, sorted by ping time.
struct SbeChannel
{
    std::vector<SbeSounding> soundings;
    QString name;
    int id = 0;
    double soundVelocity = 0.0;

    // The sounding nearest to value on that axis (the first of equal ones), when its distance
    // is within tolerance percent of the channel's span on the axis; null otherwise. With
    // tolerance 100 the nearest is always answered.
    const SbeSounding *nearestSounding(double value, int axisKind, int tolerancePercent) const;
    // Mean of the non-zero sound velocities of the traces; 0 when none.
    double meanTraceSoundVelocity() const;
};

} // namespace Tvl::Drelm
