#pragma once

#include "grid/export/GridExporterTvlBase.h"

namespace Tvl::Grid::Export {

// Each cell's median sounding (the upper middle one of an even count), read back from the pings.
class GridExporterTvlMedian : public GridExporterTvlBase
{
public:
    QString formatName() const override { return QStringLiteral("TARVELIN - MEDIAN"); }

protected:
    bool writeCells(Grid &grid, Util::IProgress *progress) override;
    bool needsSoundings() const override { return true; }
};

} // namespace Tvl::Grid::Export
