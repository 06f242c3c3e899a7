#pragma once

namespace Tvl::Util {
class InspectionArea;
class IProgress;
} // namespace Tvl::Util

// What the inspection-area commands change in the window beside the project and the chart: the
// slice controls, which keep the slice's place within the area, and the menus.
class ISliceAreaViews
{
public:
    virtual ~ISliceAreaViews() = default;

    // The area as the slice controls hold it, the slice's place with it.
    virtual const Tvl::Util::InspectionArea &sliceArea() const = 0;
    // The area to the slice controls; the slice and the 3-D panel follow.
    virtual void showSliceArea(const Tvl::Util::InspectionArea &area) = 0;
    // The slice controls wait while the area is drawn or moved with the mouse.
    virtual void setSliceControlsEnabled(bool enabled) = 0;
    // While set, a load of the inspection area leaves the views to the command, which shows
    // them with the new area and its slice.
    virtual void setLoadingArea(bool loading) = 0;
    // The menus' enabled states after a command.
    virtual void menusChanged() = 0;
    // The filter preview's group over a fresh preview copy of the points just loaded; true
    // when cancelled.
    virtual bool runPreviewFilter(Tvl::Util::IProgress *progress) = 0;
};
