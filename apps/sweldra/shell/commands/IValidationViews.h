#pragma once

namespace Tvl::Util {
class InspectionArea;
}

// What the validation commands change in the window beside the project and the chart: the
// inspection area with its slice, the markers' entry and the menus.
class IValidationViews
{
public:
    virtual ~IValidationViews() = default;

    // The area a command placed: kept, loaded into the project and the slice.
    virtual void applyInspectionArea(const Tvl::Util::InspectionArea &area) = 0;
    // The check of the "Show Grid Feature Markers..." entry.
    virtual void setMarkersChecked(bool checked) = 0;
    // The menus' enabled states after a command.
    virtual void menusChanged() = 0;
    // The grid holes found again under the new rules when they are shown.
    virtual void redetectShownHoles() = 0;
};
