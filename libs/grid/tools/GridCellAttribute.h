#pragma once

#include <cfloat>
#include <cstdint>

namespace Tvl::Grid {

class Cell;

// What a cell turns into for drawing, ranges and exports.
enum eGridCellAttribute : int32_t
{
    AttributeMean = 1,
    AttributeMinimum = 2,
    AttributeMaximum = 3,
    AttributeSpan = 4,
    AttributeConfidence95 = 5,
    AttributeHitCount = 6,
    AttributeRejectCount = 7,
    AttributeSurveyAccuracy = 8,
    AttributeReference = 9,
    AttributeDiffMean = 10,
    AttributeCorrectedConfidence95 = 11,
    AttributeIntensity = 12,
    AttributeDiffShallowest = 13,
    AttributeDiffDeepest = 14,
};

// Marks an empty cell in a stream of attribute values.
constexpr double NoAttributeValue = DBL_MIN;

// The layer an attribute reads and its reference layer; none is -1.
void attributeLayers(int32_t attribute, int32_t &layer, int32_t &reference);
// The same with 99 for no reference and layer 0 when the attribute reads none.
void attributeLayersOrDefault(int32_t attribute, int32_t &layer, int32_t &reference);
// The layer kind the attribute reads: Reference, CorrectedConfidence, Intensity or Default.
int32_t attributeLayerKind(int32_t attribute);
bool isDifferenceAttribute(int32_t attribute);
// The cell's value of the attribute (a difference attribute gives the cell's own part).
double cellAttributeValue(const Cell &cell, int32_t attribute);

} // namespace Tvl::Grid
