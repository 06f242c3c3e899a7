#pragma once

#include "project/CalibrationResult.h"

#include <vector>

// The mean angles and qualities of the valid entries; index -1; invalid with zeros when none
// is valid. Standard deviations are left 0 for the caller.
sCalibrationResult meanCalibrationResult(const std::vector<sCalibrationResult> &list);

// The sample standard deviation of each angle over every entry, valid or not, in the
// standard-deviation triple; 0 with fewer than two entries. All else stays at its default.
sCalibrationResult stdDevOfCalibrationResults(const std::vector<sCalibrationResult> &list);
