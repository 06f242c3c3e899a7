#include "math/SurveyStandards.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl::Math;

TEST(SurveyStandardsTest, AllowedUncertainties)
{
    struct Case
    {
        unsigned int id;
        double depth, tvu, thu;
    };
    const Case cases[] = {
        // √(0.25² + 0.3²) and 2 + 0·40.
        { 1, 40.0, 0.3905124837953327, 2.0 },
        // √(1 + 2.3²) and 20 + 0.1·100.
        { 4, 100.0, 2.5079872407968904, 30.0 },
        { 10, 20.0, std::sqrt(0.01 + 0.15 * 0.15), 0.55 },
        { 14, 0.0, 0.2, 1.0 },
        { 14, 300.0, 0.2, 1.0 },
        { 6, 0.0, 0.15, 1.0 },
        // √(0.15² + (0.0075·20)²) = 0.15·√2.
        { 6, 20.0, 0.21213203435596426, 1.0 },
        { 2, 0.0, 0.5, 5.0 },
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(c.tvu, allowedTvu(c.id, c.depth)) << c.id << " " << c.depth;
        EXPECT_DOUBLE_EQ(c.thu, allowedThu(c.id, c.depth)) << c.id << " " << c.depth;
    }
    EXPECT_DOUBLE_EQ(0.5, tvuFromCoefficients(0.3, 0.01, 40.0));
}

TEST(SurveyStandardsTest, UnknownIdsAreUserDefined)
{
    for (unsigned int id : { 0u, 7u, 8u, 9u, 99u, 100u }) {
        EXPECT_EQ("User Defined", surveyStandardName(id)) << id;
        double a = -1;
        double b = -1;
        surveyStandardCoefficients(id, a, b);
        EXPECT_EQ(0.1, a);
        EXPECT_EQ(0.01, b);
        thuCoefficients(id, a, b);
        EXPECT_EQ(1.0, a);
        EXPECT_EQ(0.0, b);
    }
}

TEST(SurveyStandardsTest, NamesAndCoefficients)
{
    EXPECT_EQ("IHO Special Order", surveyStandardName(1));
    EXPECT_EQ("Exclusive Order", surveyStandardName(6));
    EXPECT_EQ("WSA Cuxhaven", surveyStandardName(15));
    double a = 0;
    double b = 0;
    surveyStandardCoefficients(6, a, b);
    EXPECT_EQ(0.15, a);
    // IHO S-44 Ed. 6.0.0 Table 1: a 0.15 m, b 0.0075.
    EXPECT_EQ(0.0075, b);
    thuCoefficients(11, a, b);
    EXPECT_EQ(0.35, a);
    EXPECT_EQ(0.01, b);
}

TEST(SurveyStandardsTest, IdsInDisplayOrder)
{
    const std::vector<unsigned int> standards { 1, 2, 3, 4, 10, 11, 5, 6, 12, 13, 14, 15 };
    EXPECT_EQ(standards, surveyStandardIds(false));
    std::vector<unsigned int> withUser = standards;
    withUser.push_back(100);
    EXPECT_EQ(withUser, surveyStandardIds(true));
}
