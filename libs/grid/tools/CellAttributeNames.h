#pragma once

#include <QString>

#include <cstdint>

namespace Tvl::Grid {

class GridLayerDefinitionList;

// The long or short display name of a cell attribute; "???" for unknown codes.
QString attributeName(int32_t attribute, bool shortName);
// Mean, Minimum and Maximum.
bool isHeightAttribute(int32_t attribute);
// The image id of the attribute's icon in the image-icon registry, 0 for unknown codes.
int attributeImageId(int32_t attribute);
// The layers equal one of the two standard layer sets.
bool hasStandardLayers(const GridLayerDefinitionList &layers);

} // namespace Tvl::Grid
