#pragma once

#include "areas/VolumeTolerances.h"

#include <QString>

#include <cstdint>

class QSettings;

// How the project grid is judged: the survey-accuracy rule, the reference height, excluded cells
// and holes, the survey boundary and the volume tolerance bands. A setting of the program, kept
// in the group "validation_rules".
struct ValidationRules
{
    // 1: by a survey standard; 2: by one fixed confidence limit; other: no judgement.
    int32_t AccuracyMode = 1;
    // A survey-standard id; 100 is user defined (UserDefinedA, UserDefinedB).
    int32_t SurveyStandard = 1;
    int32_t HoleMinimumHitCount = 3;
    int32_t ExcludeHitCount = 1;
    double MaxConfLevelInterval = 0.25;
    double UserDefinedA = 0.1;
    double UserDefinedB = 0.01;
    // 0: no survey boundary.
    int32_t SurveyBoundaryID = 0;
    // 1: the project's mean transducer height; 2: UserDefinedTransducerHeight.
    int32_t TransducerHeightSource = 1;
    double UserDefinedTransducerHeight = 0.0;
    bool UseUpperTolerance = false;
    bool UseLowerTolerance = false;
    double UpperTolerance = 0.05;
    double LowerTolerance = 0.05;

    // Nothing is read when the store holds no accuracy mode; absent keys keep or default as
    // older stores expect.
    void load(QSettings &settings);
    void save(QSettings &settings) const;
    QString describe() const;
    void getCoefficients(double &a, double &b) const;

    bool operator==(const ValidationRules &other) const;
    bool operator!=(const ValidationRules &other) const { return !(*this == other); }
};

// The volume tolerance bands of the rules.
VolumeTolerances volumeTolerancesOf(const ValidationRules &rules);
