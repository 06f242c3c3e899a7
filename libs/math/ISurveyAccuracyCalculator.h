#pragma once

namespace Tvl::Math {

// How far a cell's 95% confidence exceeds what a survey rule allows at its depth: positive
// is an excess, zero or negative lies within the allowance.
class ISurveyAccuracyCalculator
{
public:
    virtual ~ISurveyAccuracyCalculator() = default;
    virtual double getSurveyAccuracy(
        double referenceHeight, double cellHeight, double confidence95) const = 0;
};

} // namespace Tvl::Math
