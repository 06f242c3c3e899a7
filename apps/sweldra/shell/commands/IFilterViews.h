#pragma once

// What the filter commands change in the window beside the project and the chart: the slice
// view, the 3-D panel, the preview entry and the menus.
class IFilterViews
{
public:
    virtual ~IFilterViews() = default;

    // The inspection area's points were filtered in memory: the slice built again, and the 3-D
    // panel's footprint states when footprintStates.
    virtual void inspectionFiltered(bool footprintStates) = 0;
    // The slice view in or out of preview mode; redraw: the 3-D panel and the slice follow.
    virtual void showPreview(bool preview, bool redraw) = 0;
    // The check of the "Show Filter Preview" entry.
    virtual void setPreviewChecked(bool checked) = 0;
    // The menus' enabled states after a command.
    virtual void menusChanged() = 0;
};
