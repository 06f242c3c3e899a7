/*
 * Decides which layer an attribute is read from and how a cell is reduced to its value. Difference
 * attributes involve two layers: the value function is applied to a cell of each, and the caller
 * subtracts.
 */
#include "grid/tools/GridCellAttribute.h"

#include "grid/GridLayerKind.h"
#include "grid/cells/Cell.h"

namespace Tvl::Grid {

// Only the difference attributes set a reference, so these cases must match isDifferenceAttribute.
// An unknown code gives -1 for both outputs.
void attributeLayers(int32_t attribute, int32_t &layer, int32_t &reference)
{
    reference = -1;
    switch (attribute) {
    case AttributeMean:
    case AttributeMinimum:
    case AttributeMaximum:
    case AttributeSpan:
    case AttributeConfidence95:
    case AttributeHitCount:
    case AttributeRejectCount:
    case AttributeSurveyAccuracy:
        layer = 0;
        break;
    case AttributeReference:
        layer = 1;
        break;
    case AttributeDiffMean:
    case AttributeDiffShallowest:
    case AttributeDiffDeepest:
        layer = 0;
        reference = 1;
        break;
    case AttributeCorrectedConfidence95:
        layer = 2;
        break;
    case AttributeIntensity:
        layer = 3;
        break;
    default:
        layer = -1;
        break;
    }
}

// Reject count gives layer 0 and reference 99, Diff Mean 0 and 1, an unknown code 0 and 99.
void attributeLayersOrDefault(int32_t attribute, int32_t &layer, int32_t &reference)
{
    attributeLayers(attribute, layer, reference);
    if (layer < 0)
        layer = 0;
    if (reference < 0)
        reference = 99;
}

// Unknown codes fall to the default kind here, although attributeLayers reports no layer for them.
int32_t attributeLayerKind(int32_t attribute)
{
    switch (attribute) {
    case AttributeReference:
        return LayerReference;
    case AttributeCorrectedConfidence95:
        return LayerCorrectedConfidence;
    case AttributeIntensity:
        return LayerIntensity;
    default:
        return LayerDefault;
    }
}

bool isDifferenceAttribute(int32_t attribute)
{
    return attribute == AttributeDiffMean || attribute == AttributeDiffShallowest
        || attribute == AttributeDiffDeepest;
}

double cellAttributeValue(const Cell &cell, int32_t attribute)
{
    switch (attribute) {
    case AttributeMean:
    case AttributeReference:
    case AttributeDiffMean:
    case AttributeIntensity:
        return cell.mean();
    // Deepest pairs with the minimum and shallowest with the maximum, so values are treated as
    // heights, where lower means deeper.
    case AttributeMinimum:
    case AttributeDiffDeepest:
        return cell.minimum();
    case AttributeMaximum:
    case AttributeDiffShallowest:
        return cell.maximum();
    case AttributeSpan:
        return static_cast<double>(cell.maximum() - cell.minimum());
    case AttributeConfidence95:
    case AttributeCorrectedConfidence95:
        // 1.96 standard deviations span 95% of a normal distribution to either side of the mean; a
        // deviation of 0.1 gives 0.196.
        return 1.96 * cell.standardDeviation();
    case AttributeHitCount:
        return cell.count();
    case AttributeRejectCount:
        return cell.rejectedCount();
    default:
        // Survey accuracy also ends here and yields 0.
        return 0.0;
    }
}

} // namespace Tvl::Grid
