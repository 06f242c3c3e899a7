#pragma once

#include "grid/export/GridExporterTvlBase.h"

namespace Tvl::Grid::Export {

// A HYPACK matrix: a header of the window, then the cell number and value of each cell
// with soundings, numbered from the south-west corner eastwards, then northwards.
class GridExporterTvlHypackMatrix : public GridExporterTvlBase
{
public:
    QString formatName() const override { return QStringLiteral("TARVELIN - HYPACK MTX"); }

protected:
    bool writeCells(Grid &grid, Util::IProgress *progress) override;
    bool needsSoundings() const override { return false; }
};

} // namespace Tvl::Grid::Export
