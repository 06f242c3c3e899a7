#pragma once

namespace Tvl::Colors {
class ColorTable;
}
namespace Tvl::Grid {
class ViewProperties;
}
namespace Tvl::View {
class ColorMapCollection;
class GlobalPointVisibility;
}

namespace Tvl::VTKWidgets {

class IColorMapper;
struct View3DProperties;

// The mapper of the settings' colour mode (the point-colour mapper for 5 and any unknown mode),
// set up with the settings. Owned by the caller.
IColorMapper *createColorMapper(const Grid::ViewProperties &gvp,
    const View::GlobalPointVisibility &gpv, const View3DProperties &props,
    const Colors::ColorTable &table, const View::ColorMapCollection &colormaps);

} // namespace Tvl::VTKWidgets
