#pragma once

#include <QtGlobal>

namespace Tvl::Traject {

// One attitude record of a trajectory; each value keeps its own correction.
struct Motion
{
    qint16 attr0 = 0;
    qint16 attr1 = 0;
    qint16 attr2 = 0;
    qint16 attr3 = 0;
    double time = 0.0;
    float pitch = 0.0f;
    float roll = 0.0f;
    float heading = 0.0f; // 0 to 360
    float heave = 0.0f;
    float dPitch = 0.0f;
    float dRoll = 0.0f;
    float dHeading = 0.0f;
    float dHeave = 0.0f;
};

} // namespace Tvl::Traject
