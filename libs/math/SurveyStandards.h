#pragma once

#include <string>
#include <vector>

// Survey standards (IHO orders and national norms) and the uncertainties they allow at a depth.
// Unknown ids, 0 and the reserved ids 7 to 9 behave like the user-defined standard 100.
namespace Tvl::Math {

constexpr unsigned int UserDefinedSurveyStandard = 100;

// Ids in display order; the user-defined entry last and only when asked for.
std::vector<unsigned int> surveyStandardIds(bool includeUserDefined);
std::string surveyStandardName(unsigned int id);
// Total vertical uncertainty coefficients: allowed TVU = √(a² + (b·depth)²).
void surveyStandardCoefficients(unsigned int id, double &a, double &b);
// Total horizontal uncertainty coefficients: allowed THU = a + b·depth.
void thuCoefficients(unsigned int id, double &a, double &b);
double allowedTvu(unsigned int id, double depth);
double allowedThu(unsigned int id, double depth);
double tvuFromCoefficients(double a, double b, double depth);

} // namespace Tvl::Math
