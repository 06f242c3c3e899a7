#pragma once

#include "calibration/CalibrationResult.h"

#include <vector>

// The mean angles and qualities of the valid entries; index -1; invalid with zeros when none
// is valid. Standard deviations are left 0 for the caller.
sCalibrationResult meanCalibrationResult(const std::vector<sCalibrationResult> &list);
