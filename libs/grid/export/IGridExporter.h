#pragma once

#include <QList>
#include <QString>

namespace Tvl::Math {
class PolyLine3D;
}
namespace Tvl::Util {
class IProgress;
}
namespace Tvl::View {
class ColorMap;
}

namespace Tvl::Grid {
class Grid;
class ViewProperties;
}

namespace Tvl::Grid::Export {

class GridExportSettings;
class IPingDataProvider;

// One output format of the grid export. A job creates it by name, gives it the view's look
// and the settings, runs it once or once per selected area and deletes it.
class IGridExporter
{
public:
    enum InitResult
    {
        InitFailed = 0,
        InitReady = 1,
        InitReadsSoundings = 2
    };

    virtual ~IGridExporter() = default;
    // The provider is not owned and may be none.
    virtual int init(const GridExportSettings &settings, IPingDataProvider *provider) = 0;
    virtual void setViewProperties(const ViewProperties &, const View::ColorMap &) { }
    // The progress sink may be none.
    virtual bool run(Grid &grid, const QList<Math::PolyLine3D> &polygons, const QString &suffix,
        Util::IProgress *progress)
        = 0;
    // The progress steps that run reports itself.
    virtual int stepCount() const = 0;
    virtual QString errorText() const { return {}; }
    // True when the last run made no file only because its area holds no cell that the format
    // would write, so that no file was refused.
    virtual bool heldNoCells() const { return false; }
};

} // namespace Tvl::Grid::Export
