#pragma once

#include "calibration/CalibrationResult.h"

#include <QString>
#include <QStringList>

#include <vector>

class ProjectData;

// The outcome sections of the calibration report: per-combination results, their average
// and spread, and the warnings about the input data.
class ReportGenerator
{
public:
    explicit ReportGenerator(const ProjectData &project);

    // In report order; empty when nothing needs a warning.
    QStringList collectWarnings() const;

    // The first entry with the combination index, valid or not; null without one.
    static const sCalibrationResult *resultOf(const std::vector<sCalibrationResult> &list, int index);
    // Sample standard deviation of each angle over every entry; zeros with fewer than two.
    static sCalibrationResult spreadOf(const std::vector<sCalibrationResult> &list);
    // Empty when the rate, brought to one decimal, reaches the threshold.
    static QString updateRateWarning(
        const QString &prefix, const QString &what, const QString &missing, double rate, double threshold);

private:
    const ProjectData &m_project;
};
