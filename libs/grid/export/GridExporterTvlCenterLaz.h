#pragma once

#include "data/results/PingResult.h"
#include "grid/export/GridExporterTvlBase.h"

#include <functional>
#include <memory>

namespace Tvl::Decode {
class IPointExporter;
}

namespace Tvl::Grid::Export {

// One compressed LAS point per cell with soundings, at the cell centre with the exported
// attribute value as height. The file appears with the first point; without the LASzip
// library the export fails with its message.
class GridExporterTvlCenterLaz : public GridExporterTvlBase
{
public:
    GridExporterTvlCenterLaz();
    ~GridExporterTvlCenterLaz() override;

    QString formatName() const override { return QStringLiteral("TARVELIN - LAZ"); }
    bool run(Grid &grid, const QList<Math::PolyLine3D> &polygons, const QString &suffix,
        Util::IProgress *progress) override;
    QString errorText() const override { return m_error; }

    // Makes the point writer of every later run in place of the LAZ writer; an empty maker
    // brings the LAZ writer back. Lets the points be seen where LASzip is missing.
    using PointExporterMaker = std::function<std::unique_ptr<Decode::IPointExporter>()>;
    static void setPointExporterMaker(PointExporterMaker maker);

protected:
    bool writeCells(Grid &grid, Util::IProgress *progress) override;
    bool needsSoundings() const override { return false; }

private:
    bool writePoint(double time, double x, double y, double z);

    std::unique_ptr<Decode::IPointExporter> m_points;
    Data::PingResult m_ping;
    QString m_error;
};

} // namespace Tvl::Grid::Export
