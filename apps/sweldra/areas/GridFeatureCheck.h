#pragma once

#include "areas/GridFeatureDef.h"
#include "areas/ValidationRules.h"
#include "areas/ValidationRulesCheck.h"

namespace Tvl::Grid {
class Cell;
}

// Tests grid cells against the conditions of a grid feature definition.
class GridFeatureCheck
{
public:
    GridFeatureCheck(const GridFeatureDef &definition, const ValidationRules &rules);

    bool testCell(const Tvl::Grid::Cell &cell, int index);
    // The difference attributes: the cell's value less the reference cell's mean.
    bool testCellDifference(const Tvl::Grid::Cell &cell, const Tvl::Grid::Cell &reference, int index);
    static QString name() { return QStringLiteral("problem"); }

    const GridFeatureDef &definition() const { return m_definition; }
    int32_t state = -1;
    double deviation = 0.0;
    double referenceHeight = 0.0;

private:
    bool compare(double x, const GridFeatureCondition &condition);

    GridFeatureDef m_definition;
    ValidationRules m_rules;
    ValidationRulesCheck m_accuracy;
};
