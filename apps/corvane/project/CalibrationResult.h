#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <cstdint>
#include <vector>

class QSettings;

// The result of one calibrated combination, or (index -1) the mean of a transducer.
// Angles in degrees; the time is local.
struct sCalibrationResult
{
    int32_t nTransducerID = 0;
    int32_t nIndex = 0;
    bool bIsValid = false;
    double dPitch = 0.0;
    double dRoll = 0.0;
    double dHeading = 0.0;
    double dReserved = 0.0;
    double dPitchQuality = 0.0;
    double dRollQuality = 0.0;
    double dHeadingQuality = 0.0;
    double dReservedQuality = 0.0;
    double dPitchStDev = 0.0;
    double dRollStDev = 0.0;
    double dHeadingStDev = 0.0;
    double dReservedStDev = 0.0;
    QDateTime time;

    // Type 1 roll, 2 pitch, 3 heading; anything else the text of 0.
    QString valueText(int type, int decimals) const;
};

Q_DECLARE_METATYPE(sCalibrationResult)

// The stored history of one transducer under "CalibrationResults/Transducer-<id>".
void saveCalibrationResults(
    QSettings &settings, int32_t transducerId, const std::vector<sCalibrationResult> &list);
// True when at least one entry was read. A count beyond the entries stored gives only those
// stored.
bool loadCalibrationResults(
    QSettings &settings, int32_t transducerId, std::vector<sCalibrationResult> &list);
