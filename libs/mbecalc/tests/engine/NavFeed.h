#pragma once

#include "data/IData.h"

#include <vector>

namespace EngineTest {

// A grid position fix of the test survey's positioning system.
Tvl::Data::IData_Ptr gridFix(double time, double x, double y, double z, int mode = 4);
// A geographic fix (degrees, ellipsoidal height).
Tvl::Data::IData_Ptr geographicFix(double time, double latitude, double longitude, double height);
// Motion records of the test survey's motion sensor from first to last time
// at the given rate, all with the same attitude and no heave.
std::vector<Tvl::Data::IData_Ptr> steadyMotion(
    double first, double last, double rate, double pitch, double roll, double heading);

} // namespace EngineTest
