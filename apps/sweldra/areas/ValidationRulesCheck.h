#pragma once

#include "areas/ValidationRules.h"

#include "math/ISurveyAccuracyCalculator.h"

// The survey-accuracy value of a grid cell under a copy of the validation rules.
class ValidationRulesCheck : public Tvl::Math::ISurveyAccuracyCalculator
{
public:
    ValidationRulesCheck() = default;
    explicit ValidationRulesCheck(const ValidationRules &rules);

    void setRules(const ValidationRules &rules);
    const ValidationRules &rules() const { return m_rules; }

    // The excess of the 95% confidence over the allowance, rounded to centimetres half away
    // from zero; zero or negative lies within.
    double getSurveyAccuracy(
        double referenceHeight, double cellHeight, double confidence95) const override;

private:
    bool m_isUserDefined = false;
    ValidationRules m_rules;
};
