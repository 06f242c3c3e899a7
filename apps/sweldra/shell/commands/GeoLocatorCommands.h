#pragma once

#include <functional>

class ICommandContext;
class SliceAreaCommands;

// The geo-locator menu's commands on the selected geo-locators: the chart zoomed to them, the
// inspection area moved onto the first, and their removal.
class GeoLocatorCommands
{
public:
    // menusChanged: the menus' enabled states after a removal.
    GeoLocatorCommands(ICommandContext &context, SliceAreaCommands &inspection,
        std::function<void()> menusChanged);

    // The selected visible shapes with a tenth of their extent round them; a single point in
    // the geo-locator display's default view size.
    void zoom();
    void removeSelected();
    // The inspection area centred on the first selected geo-locator.
    void loadInspectionArea();

private:
    ICommandContext &m_context;
    SliceAreaCommands &m_inspection;
    std::function<void()> m_menusChanged;
};
