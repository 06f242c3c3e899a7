#pragma once

#include "grid/export/GridExporterTvlBase.h"

namespace Tvl::Grid::Export {

// Cell centre and the cell's attribute value, one line per cell with soundings.
class GridExporterTvlCenter : public GridExporterTvlBase
{
public:
    QString formatName() const override { return QStringLiteral("TARVELIN - XYZ"); }

protected:
    bool writeCells(Grid &grid, Util::IProgress *progress) override;
    bool needsSoundings() const override { return false; }
};

} // namespace Tvl::Grid::Export
