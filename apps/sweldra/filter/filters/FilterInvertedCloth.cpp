/*
 * Hands the base class five defaults of mixed type (integers, a boolean and doubles) and reports
 * CellOnly with a border of five cells.
 */
#include "filter/filters/FilterInvertedCloth.h"

namespace Tvl::Filter {

FilterInvertedCloth::FilterInvertedCloth()
    : SettingsOnlyFilter({ { QStringLiteral("SceneType"), 3 },
        { QStringLiteral("UseSlopeProcessing"), true }, { QStringLiteral("ClipThreshold"), 0.5 },
        { QStringLiteral("ClothResolution"), 0.0 }, { QStringLiteral("MaxIterations"), 500 } })
{ }

std::unique_ptr<FilterBase> FilterInvertedCloth::clone() const
{
    return std::make_unique<FilterInvertedCloth>(*this);
}

int FilterInvertedCloth::getTypeId() const
{
    return typeId;
}

int FilterInvertedCloth::getExecutionKind() const
{
    return CellOnly;
}

// The border stays at five whatever ClothResolution holds, as no setting is read here.
int FilterInvertedCloth::getBorderCells() const
{
    return 5;
}

} // namespace Tvl::Filter
