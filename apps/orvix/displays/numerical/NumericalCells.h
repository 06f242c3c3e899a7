#pragma once

#include "displays/numerical/sNumericalItem.h"

#include <QFont>
#include <QVariantMap>

#include <vector>

namespace Display::NumericalCells {

using Cells = std::vector<sNumericalItem>;
using Items = std::vector<Tvl::Data::ItemId>;

// Cells beyond this row or column are refused: a damaged set file must not size the grid.
constexpr int maxRowOrColumn = 99;

// The layout codes of the settings key "LayoutMode".
enum eLayoutMode
{
    TableRawData = 0,
    TableResultData = 1,
    UserDefined = 2
};

bool sameItem(const Tvl::Data::ItemId &a, const Tvl::Data::ItemId &b);
bool sameItems(const Items &a, const Items &b);
bool isEmptyItem(const Tvl::Data::ItemId &item);
// The first item with the typed key, null for none.
const Tvl::Data::ItemId *findByTypedKey(const Items &items, const QByteArray &typedKey);

// A header row (when asked) and then one row per item: name, value, arrival and
// observation time and, with latency, the latency.
Cells buildTable(const Items &items, bool withLatency, bool withHeader);
// The first four raw items, one per row, each value with its name as label.
Cells userDefinedDefaults(const Items &rawItems);
// Every cell in column 0 at the row of its place in the list.
void placeInColumn(Cells &cells);
// The value cells of a table, each with its name shown as a visible label.
Cells valueCellsAsLabelled(const Cells &cells);

// Drops cells whose item is gone (pure labels stay) and latency cells without latency,
// refreshes changed items; answers whether a cell was removed or changed.
bool updateCellItems(Cells &cells, const Items &items, bool latency);

void saveCells(const Cells &cells, QVariantMap &map);
// Cells whose item is not offered are dropped unless their value half is hidden; cells
// outside 0..maxRowOrColumn are dropped too.
Cells loadCells(const QVariantMap &map, const Items &items, const QFont &defaultFont);

} // namespace Display::NumericalCells
