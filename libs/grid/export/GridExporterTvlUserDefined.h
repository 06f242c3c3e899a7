#pragma once

#include "grid/export/GridExporterTvlBase.h"

namespace Tvl::Grid::Export {

// One line per cell in the user's record format: cell centre (also as WGS 84), statistics,
// reference differences, intensity, the shoalest sounding and the sounding times.
class GridExporterTvlUserDefined : public GridExporterTvlBase
{
public:
    QString formatName() const override { return QStringLiteral("TARVELIN - USER-DEFINED"); }

protected:
    bool writeCells(Grid &grid, Util::IProgress *progress) override;
    bool needsSoundings() const override { return false; }
};

} // namespace Tvl::Grid::Export
