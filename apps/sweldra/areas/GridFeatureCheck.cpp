/*
 * Decides whether a cell meets one numbered condition and how far it lies from the limit. Both
 * tests derive a value from the cell and pass it to compare, which leaves the distance in
 * deviation for the caller to read before the next test. The survey accuracy attribute also
 * depends on referenceHeight, so that has to be set beforehand.
 */
#include "areas/GridFeatureCheck.h"

#include "grid/cells/Cell.h"
#include "grid/tools/GridCellAttribute.h"

#include <cmath>

GridFeatureCheck::GridFeatureCheck(const GridFeatureDef &definition, const ValidationRules &rules)
    : m_definition(definition)
    , m_rules(rules)
    , m_accuracy(rules)
{
}

bool GridFeatureCheck::compare(double x, const GridFeatureCondition &c)
{
    bool passes = false;
    switch (c.comparison) {
    case GridFeatureCondition::LargerThan:
        passes = x > c.value1;
        break;
    case GridFeatureCondition::SmallerThan:
        passes = x < c.value1;
        break;
    case GridFeatureCondition::EqualTo:
        passes = x == c.value1;
        break;
    case GridFeatureCondition::InsideRange:
        passes = c.value1 < x && x < c.value2;
        break;
    default:
        break;
    }
    // The bounds are strict and a range is measured from its upper limit: for 3 to 8, a value of 7
    // passes with deviation 1, while 3 and 8 fail. A failed comparison leaves deviation as it was.
    if (passes)
        deviation = std::abs(x - (c.comparison == GridFeatureCondition::InsideRange ? c.value2 : c.value1));
    return passes;
}

bool GridFeatureCheck::testCell(const Tvl::Grid::Cell &cell, int index)
{
    state = -1;
    if (index < 0 || index >= m_definition.conditions.size())
        return false;
    const GridFeatureCondition &c = m_definition.conditions[index];
    // A cell without accepted points can still have rejected ones, so the reject count is tested
    // even when count() is 0.
    if (!c.isOn() || (cell.count() == 0 && c.attribute != Tvl::Grid::AttributeRejectCount))
        return false;
    deviation = 0.0;
    const double x = c.attribute == Tvl::Grid::AttributeSurveyAccuracy
        ? m_accuracy.getSurveyAccuracy(referenceHeight, cell.mean(), 1.96 * cell.standardDeviation())
        : Tvl::Grid::cellAttributeValue(cell, c.attribute);
    if (!compare(x, c))
        return false;
    state = 0;
    return true;
}

bool GridFeatureCheck::testCellDifference(const Tvl::Grid::Cell &cell, const Tvl::Grid::Cell &reference, int index)
{
    if (index < 0 || index >= m_definition.conditions.size())
        return false;
    const GridFeatureCondition &c = m_definition.conditions[index];
    if (!c.isOn() || !Tvl::Grid::isDifferenceAttribute(c.attribute) || cell.count() == 0 || reference.count() == 0)
        return false;
    return compare(Tvl::Grid::cellAttributeValue(cell, c.attribute) - reference.mean(), c);
}
