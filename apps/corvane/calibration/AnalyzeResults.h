#pragma once

#include <QMetaType>

#include <cstdint>
#include <vector>

// One value of a parameter scan and how well the line pairs agreed there (smaller is better).
struct sAnalyzeStep
{
    double dValue = 0.0;
    double dQuality = 0.0;
};

// The samples of one scan of one adjustment parameter, in scan order.
struct sAnalyzeResults
{
    // -1 when the parameter belongs to no transducer.
    int32_t nTransducerID = -1;
    int32_t nParameterType = 0;
    std::vector<sAnalyzeStep> steps;

    // The value of the lowest quality figure, the first of equal ones; 0 without samples.
    double bestValue() const;
};

Q_DECLARE_METATYPE(sAnalyzeStep)
Q_DECLARE_METATYPE(sAnalyzeResults)
