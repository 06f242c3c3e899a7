#include "calibration/MeanCalibrationResult.h"

sCalibrationResult meanCalibrationResult(const std::vector<sCalibrationResult> &list)
{
    sCalibrationResult mean;
    mean.nIndex = -1;
    int valid = 0;
    for (const sCalibrationResult &r : list) {
        if (!r.bIsValid)
            continue;
        mean.bIsValid = true;
        mean.nTransducerID = r.nTransducerID;
        mean.dPitch += r.dPitch;
        mean.dRoll += r.dRoll;
        mean.dHeading += r.dHeading;
        mean.dPitchQuality += r.dPitchQuality;
        mean.dRollQuality += r.dRollQuality;
        mean.dHeadingQuality += r.dHeadingQuality;
        ++valid;
    }
    if (valid > 0) {
        mean.dPitch /= valid;
        mean.dRoll /= valid;
        mean.dHeading /= valid;
        mean.dPitchQuality /= valid;
        mean.dRollQuality /= valid;
        mean.dHeadingQuality /= valid;
    }
    return mean;
}
