#pragma once

#include "grid/export/GridExporterTvlBase.h"

namespace Tvl::Grid::Export {

// The RWS BBH table: per cell with soundings the mean, hits, deviations and a plane fitted
// through its soundings. The partitions' statistics are computed on the thread pool, one task
// per partition, and written in blocks under one lock, so rows of different partitions come
// in no fixed order.
class GridExporterTvlRwsBBH : public GridExporterTvlBase
{
public:
    QString formatName() const override { return QStringLiteral("TARVELIN - RWS-BBH"); }

protected:
    bool writeCells(Grid &grid, Util::IProgress *progress) override;
    bool needsSoundings() const override { return true; }
};

} // namespace Tvl::Grid::Export
