#include "math/SurveyStandards.h"

#include <cmath>

namespace Tvl::Math {

namespace {

struct SurveyStandard
{
    unsigned int id;
    const char *name;
    double tvuA;
    double tvuB;
    double thuA;
    double thuB;
};

// In display order; the user-defined entry is the fallback for every other id.
constexpr SurveyStandard Standards[] = {
    { 1, "IHO Special Order", 0.25, 0.0075, 2.0, 0.0 },
    { 2, "IHO Norm 1a", 0.5, 0.013, 5.0, 0.05 },
    { 3, "IHO Norm 1b", 0.5, 0.013, 5.0, 0.05 },
    { 4, "IHO Norm 2", 1.0, 0.023, 20.0, 0.1 },
    { 10, "NL Norm A", 0.1, 0.0075, 0.35, 0.01 },
    { 11, "NL Norm B", 0.15, 0.0075, 0.35, 0.01 },
    { 5, "High Detail Survey", 0.05, 0.0002, 1.0, 0.0 },
    { 6, "Exclusive Order", 0.15, 0.0075, 1.0, 0.0 }, // IHO S-44 Ed. 6.0.0 Table 1
    { 12, "Bfg 201510", 0.14, 0.015, 1.0, 0.0 },
    { 13, "HPA 201409", 0.12, 0.0045, 1.0, 0.0 },
    { 14, "WSA Bremerhaven", 0.2, 0.0, 1.0, 0.0 },
    { 15, "WSA Cuxhaven", 0.12, 0.01, 1.0, 0.0 },
    { UserDefinedSurveyStandard, "User Defined", 0.1, 0.01, 1.0, 0.0 },
};

const SurveyStandard &standardOf(unsigned int id)
{
    for (const SurveyStandard &standard : Standards) {
        if (standard.id == id)
            return standard;
    }
    return Standards[std::size(Standards) - 1];
}

} // namespace

std::vector<unsigned int> surveyStandardIds(bool includeUserDefined)
{
    std::vector<unsigned int> ids;
    for (const SurveyStandard &standard : Standards) {
        if (standard.id != UserDefinedSurveyStandard || includeUserDefined)
            ids.push_back(standard.id);
    }
    return ids;
}

std::string surveyStandardName(unsigned int id)
{
    return standardOf(id).name;
}

void surveyStandardCoefficients(unsigned int id, double &a, double &b)
{
    const SurveyStandard &standard = standardOf(id);
    a = standard.tvuA;
    b = standard.tvuB;
}

void thuCoefficients(unsigned int id, double &a, double &b)
{
    const SurveyStandard &standard = standardOf(id);
    a = standard.thuA;
    b = standard.thuB;
}

double allowedTvu(unsigned int id, double depth)
{
    const SurveyStandard &standard = standardOf(id);
    return tvuFromCoefficients(standard.tvuA, standard.tvuB, depth);
}

double allowedThu(unsigned int id, double depth)
{
    const SurveyStandard &standard = standardOf(id);
    return standard.thuA + standard.thuB * depth;
}

double tvuFromCoefficients(double a, double b, double depth)
{
    const double depthPart = b * depth;
    return std::sqrt(a * a + depthPart * depthPart);
}

} // namespace Tvl::Math
