#pragma once

#include <functional>

class ICommandContext;

// The grid's reference layer: filled from one of the grid's depth layers, cleared (whole or
// inside the selected area) or imported from surface and grid files; each edit is committed
// and recorded as the layer's source in the index.
class GridReferenceCommands
{
public:
    // menusChanged: called after the layer changed, for the menus' enabled states.
    GridReferenceCommands(ICommandContext &context, std::function<void()> menusChanged);
    ~GridReferenceCommands();

    // The grid cell attribute (1 mean, 2 deepest, 3 shallowest) copied to the reference layer.
    void loadFromGrid(int attribute);
    void remove();
    void import();

private:
    void finish();

    ICommandContext &m_context;
    std::function<void()> m_menusChanged;
};
