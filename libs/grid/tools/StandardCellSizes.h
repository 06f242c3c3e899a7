#pragma once

#include <QString>
#include <QVector>

#include <utility>

namespace Tvl::Grid {

// The cell sizes offered for new grids, each with its text of two decimals.
const QVector<std::pair<QString, double>> &standardCellSizes();

} // namespace Tvl::Grid
