#include "areas/ValidationRulesCheck.h"

#include "math/ScalarMath.h"
#include "math/SurveyStandards.h"

ValidationRulesCheck::ValidationRulesCheck(const ValidationRules &rules)
{
    setRules(rules);
}

void ValidationRulesCheck::setRules(const ValidationRules &rules)
{
    m_rules = rules;
    m_isUserDefined = rules.SurveyStandard == int32_t(Tvl::Math::UserDefinedSurveyStandard);
}

double ValidationRulesCheck::getSurveyAccuracy(
    double referenceHeight, double cellHeight, double confidence95) const
{
    double excess = 0.0;
    if (m_rules.AccuracyMode == 1) {
        // Signed on purpose: the allowance is even in the depth.
        const double depth = referenceHeight - cellHeight;
        const double allowed = m_isUserDefined
            ? Tvl::Math::tvuFromCoefficients(m_rules.UserDefinedA, m_rules.UserDefinedB, depth)
            : Tvl::Math::allowedTvu(
                m_rules.SurveyStandard < 0 ? 0u : unsigned(m_rules.SurveyStandard), depth);
        excess = confidence95 - allowed;
    } else if (m_rules.AccuracyMode == 2) {
        excess = confidence95 - m_rules.MaxConfLevelInterval;
    }
    return Tvl::Math::roundToDecimals(excess, 2);
}
