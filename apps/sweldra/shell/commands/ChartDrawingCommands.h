#pragma once

#include <functional>

class SliceAreaCommands;
class RejectCommands;
class SelectionCommands;

namespace Tvl::Math {
class PolyLine3D;
}

// What a shape drawn on the chart does, by the window's mouse mode: 0 with the right button a
// new inspection area, 2 a new selected area, 4 a rejection inside it, 5 a new geo-locator.
class ChartDrawingCommands
{
public:
    struct Window
    {
        std::function<int()> mouseMode;
        std::function<void(int)> setMouseMode;
        // The dialog adding a geo-locator over the drawn shape.
        std::function<void(const Tvl::Math::PolyLine3D &)> addGeoLocator;
    };

    ChartDrawingCommands(SliceAreaCommands &inspection, SelectionCommands &selection,
        RejectCommands &reject, Window window);

    void drawn(const Tvl::Math::PolyLine3D &shape, bool rightButton);

private:
    SliceAreaCommands &m_inspection;
    SelectionCommands &m_selection;
    RejectCommands &m_reject;
    Window m_window;
};
