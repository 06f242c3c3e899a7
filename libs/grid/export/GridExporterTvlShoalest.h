#pragma once

#include "grid/export/GridExporterTvlBase.h"

namespace Tvl::Grid::Export {

// The position of each cell's shoalest sounding, read back from the pings.
class GridExporterTvlShoalest : public GridExporterTvlBase
{
public:
    QString formatName() const override { return QStringLiteral("TARVELIN - SHOALEST"); }

protected:
    bool writeCells(Grid &grid, Util::IProgress *progress) override;
    bool needsSoundings() const override { return true; }
};

} // namespace Tvl::Grid::Export
