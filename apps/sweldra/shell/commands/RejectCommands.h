#pragma once

#include <functional>

class FilterCommands;
class ICommandContext;

namespace Tvl::Math {
class PolyLine3D;
}

// The rejections of the edit menu and the chart: what the reject dialog chooses, the selected
// track's whole pings in the inspection area, every sounding inside a drawn outline. Each runs
// as one undoable filter run.
class RejectCommands
{
public:
    // menusChanged: the menus' enabled states after a run.
    RejectCommands(
        ICommandContext &context, FilterCommands &filters, std::function<void()> menusChanged);

    // The reject dialog over the selected area or the filled inspection area.
    void rejectPoints();
    // Every ping of the selected enabled track with a sounding inside the inspection area, as a
    // manual edit.
    void rejectPingsInInspectionArea();
    void rejectInside(const Tvl::Math::PolyLine3D &outline);

private:
    ICommandContext &m_context;
    FilterCommands &m_filters;
    std::function<void()> m_menusChanged;
};
