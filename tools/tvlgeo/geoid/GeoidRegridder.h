#pragma once

#include <cstdint>

class QString;

namespace Tvl::Util {
class IProgress;
}

namespace Tvl::TvlGeo {

struct GtxGrid;

// Turns scattered nodes into a regular grid over them, heights interpolated in the nodes'
// triangulation; a grid node just outside every triangle at the corner of a cell that holds a
// node takes the plane of a triangle at that node, so each node's height reads back at its
// place. Other grid nodes outside every triangle stay null.
class GeoidRegridder
{
public:
    // spacingMode 0 keeps the grid's steps (or derives them from the node density), 1 takes
    // latSpacing and a longitude step widened by the latitude, 2 takes both spacings.
    GeoidRegridder(std::uint32_t spacingMode, double latSpacing, double lonSpacing);

    // False without nodes, on cancel, or with the reason in error when the steps place no grid
    // over the nodes.
    bool regrid(GtxGrid &grid, Util::IProgress *progress, QString *error = nullptr) const;

private:
    std::uint32_t m_spacingMode;
    double m_latSpacing;
    double m_lonSpacing;
};

} // namespace Tvl::TvlGeo
