#pragma once

#include <functional>
#include <vector>

class FilterCommands;
class ICommandContext;
class Widget3DPanel;
class WidgetSliceView;

namespace Tvl::Data {
struct PingBeam;
}
namespace Tvl::Filter {
class WidgetFilterSetup;
}
namespace Tvl::VTKWidgets {
struct View3DProperties;
}

// What the 3-D panel asks of the window: a picked point shown as the mouse over its footprint,
// picked points rejected, accepted or filtered as one step, its display settings kept, and the
// inspection area's points once it is shown again.
class Panel3DCommands
{
public:
    struct Window
    {
        // The footprint under the mouse, null for none, with the cursor's place in the slice.
        std::function<void(const Tvl::Data::PingBeam *, double, double)> hoverFootprint;
        // The slice built again from the inspection area's points.
        std::function<void()> showSlice;
    };

    Panel3DCommands(ICommandContext &context, Widget3DPanel &panel, WidgetSliceView &sliceView,
        Tvl::Filter::WidgetFilterSetup &filterSetup, FilterCommands &filters, Window window);

    // The index is into the list the panel shows.
    void pointPicked(int index);
    // 1 rejected, 2 accepted, others filtered by the current group.
    void pointsSelected(int mode, const std::vector<int> &indices);
    void pointSizeChanged(int size);
    void verticalScaleChanged(double scale);
    void colourModeChanged(int mode);
    // The panel's show-rejected and point-shading switches into the program-wide 3-D settings.
    void switchesChanged(const Tvl::VTKWidgets::View3DProperties &edited);
    void visibilityChanged(bool visible);

private:
    ICommandContext &m_context;
    Widget3DPanel &m_panel;
    WidgetSliceView &m_sliceView;
    Tvl::Filter::WidgetFilterSetup &m_filterSetup;
    FilterCommands &m_filters;
    Window m_window;
};
