#pragma once

#include "surveyconfig/SurveyConfiguration.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// What the new-project wizard collects; the pages work on the wizard's own copy.
struct sNewProject
{
    QString folder;
    // Absolute, with "/".
    QStringList rawFiles;
    QString svpFile;
    QString setupFile;
    QString projectFile;
    bool useSetupFile = false;
    bool useTrajectory = false;
    QString trajectoryFile;
    // Seconds since 1970 UTC: the start of the week for week-second formats; 0 when not asked.
    double trajectoryRefTime = 0.0;
    // 0 svp file, 1 the raw files' own records, 2 a straight profile from the pings.
    int32_t svpSource = 0;
    int32_t rawFileType = 0;
    bool calibrateMultibeam = true;
    bool blockRange = true;
    double blockRangeMin = 1.0;
    double blockRangeMax = 500.0;
    bool overruleMbeModel = false;
    int32_t mbeManufacturer = 1000;
    int32_t mbeModel = 1001;
    Tvl::SurveyConfig::SurveyConfiguration surveyConfig;

    int laserSystemCount() const;
    int multibeamSystemCount() const;
};
