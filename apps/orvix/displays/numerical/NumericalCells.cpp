/*
 * Builds and maintains the flat list of cells that the numerical display lays out, and moves it to
 * and from a settings map. Each cell carries its own row and column, so the order in the list
 * matters just where placeInColumn turns it into rows. Items are matched by typed key, which lets
 * saved cells find their item again in newly created item lists. The functions keep no state: they
 * work on the lists passed in, and the caller must lay out the grid again after changing its
 * cells.
 */
#include "displays/numerical/NumericalCells.h"

#include <algorithm>

namespace Display::NumericalCells {

namespace {

// Index 3 with field "Row" gives "Item3-Row". For the two halves the field is itself a prefix, so
// the visible flag of the label ends up under "Item3-Left-Visible".
QString key(int index, const char *field)
{
    return QStringLiteral("Item%1-").arg(index) + QLatin1String(field);
}

sNumericalItem headerCell(int column, const QString &caption, int subItem)
{
    sNumericalItem cell;
    cell.column = column;
    cell.row = 0;
    cell.subItem = subItem;
    cell.label.text = caption;
    cell.label.visible = true;
    cell.label.customForeground = true;
    cell.label.foreground = Qt::white;
    cell.label.customBackground = true;
    cell.label.background = Qt::gray;
    // The hidden value half is also what lets a header survive loadCells, since its empty item is
    // not looked up successfully there.
    cell.value.visible = false;
    return cell;
}

sNumericalItem dataCell(int column, int row, const Tvl::Data::ItemId &item, int subItem)
{
    sNumericalItem cell;
    cell.column = column;
    cell.row = row;
    cell.item = item;
    cell.subItem = subItem;
    cell.label.visible = false;
    cell.value.visible = true;
    // The name is known at once. The other columns hold a placeholder until data arrives.
    cell.value.text = subItem == sNumericalItem::Name ? item.name : QStringLiteral("---");
    return cell;
}

bool inGrid(const sNumericalItem &cell)
{
    return cell.row >= 0 && cell.row <= maxRowOrColumn && cell.column >= 0
        && cell.column <= maxRowOrColumn;
}

} // namespace

// The name counts too, so a rename alone makes two items differ.
bool sameItem(const Tvl::Data::ItemId &a, const Tvl::Data::ItemId &b)
{
    return a.firstId == b.firstId && a.secondId == b.secondId && a.thirdId == b.thirdId
        && a.dataKind == b.dataKind && a.itemType == b.itemType && a.name == b.name;
}

bool sameItems(const Items &a, const Items &b)
{
    // The form with both ends answers false for lists of different length instead of reading past
    // the shorter one. Order matters as well.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameItem);
}

bool isEmptyItem(const Tvl::Data::ItemId &item)
{
    return sameItem(item, Tvl::Data::ItemId());
}

// The result points into items, so it must not be used after that list is changed or destroyed.
const Tvl::Data::ItemId *findByTypedKey(const Items &items, const QByteArray &typedKey)
{
    for (const Tvl::Data::ItemId &item : items) {
        if (item.typedKey() == typedKey)
            return &item;
    }
    return nullptr;
}

// Two items with latency and header give 15 cells: five headers in row 0 and five cells each in
// rows 1 and 2. Without a header the first item takes row 0.
Cells buildTable(const Items &items, bool withLatency, bool withHeader)
{
    Cells cells;
    int row = 0;
    if (withHeader) {
        cells.push_back(headerCell(0, QStringLiteral("Item"), sNumericalItem::Header));
        cells.push_back(headerCell(1, QStringLiteral("Value"), sNumericalItem::Header));
        cells.push_back(headerCell(2, QStringLiteral("Arrival Time"), sNumericalItem::Header));
        cells.push_back(headerCell(3, QStringLiteral("Observation Time"), sNumericalItem::Header));
        if (withLatency)
            cells.push_back(headerCell(4, QStringLiteral("Latency"), sNumericalItem::LatencyHeader));
        row = 1;
    }
    for (const Tvl::Data::ItemId &item : items) {
        cells.push_back(dataCell(0, row, item, sNumericalItem::Name));
        cells.push_back(dataCell(1, row, item, sNumericalItem::Value));
        cells.push_back(dataCell(2, row, item, sNumericalItem::ArrivalTime));
        cells.push_back(dataCell(3, row, item, sNumericalItem::ObservationTime));
        if (withLatency)
            cells.push_back(dataCell(4, row, item, sNumericalItem::Latency));
        ++row;
    }
    return cells;
}

Cells userDefinedDefaults(const Items &rawItems)
{
    Cells cells;
    const size_t n = std::min<size_t>(rawItems.size(), 4);
    for (size_t i = 0; i < n; ++i) {
        sNumericalItem cell;
        cell.row = int(i);
        cell.item = rawItems[i];
        cell.subItem = sNumericalItem::Value;
        cell.label.text = rawItems[i].name;
        cell.label.visible = true;
        cell.value.visible = true;
        cells.push_back(cell);
    }
    return cells;
}

void placeInColumn(Cells &cells)
{
    for (size_t i = 0; i < cells.size(); ++i) {
        cells[i].column = 0;
        cells[i].row = int(i);
    }
}

// Works on copies and leaves their old row and column in place, so the caller has to run
// placeInColumn afterwards.
Cells valueCellsAsLabelled(const Cells &cells)
{
    Cells out;
    for (const sNumericalItem &cell : cells) {
        if (cell.subItem != sNumericalItem::Value)
            continue;
        sNumericalItem c = cell;
        c.label.visible = true;
        c.label.text = c.item.name;
        out.push_back(c);
    }
    return out;
}

bool updateCellItems(Cells &cells, const Items &items, bool latency)
{
    bool changed = false;
    for (auto it = cells.begin(); it != cells.end();) {
        const Tvl::Data::ItemId *found = findByTypedKey(items, it->item.typedKey());
        const bool latencyCell = it->subItem == sNumericalItem::Latency
            || it->subItem == sNumericalItem::LatencyHeader;
        // Headers and pure labels have an empty item and so pass the first test. The latency
        // header must therefore be caught by its subItem, or it would stay above a removed column.
        if ((!found && !isEmptyItem(it->item)) || (latencyCell && !latency)) {
            // erase returns the next cell, so the iterator must not be advanced again in this
            // round.
            it = cells.erase(it);
            changed = true;
            continue;
        }
        if (found && !sameItem(*found, it->item)) {
            // Same typed key but other details: the item is replaced, while position, unit and
            // appearance stay.
            it->item = *found;
            changed = true;
        }
        ++it;
    }
    return changed;
}

void saveCells(const Cells &cells, QVariantMap &map)
{
    map[QStringLiteral("ItemCount")] = int(cells.size());
    for (size_t n = 0; n < cells.size(); ++n) {
        const sNumericalItem &cell = cells[n];
        // Keys are numbered from 1, and loadCells counts the same way.
        const int i = int(n) + 1;
        map[key(i, "ID")] = QString::fromLatin1(cell.item.typedKey());
        map[key(i, "SubItem")] = cell.subItem;
        map[key(i, "Row")] = cell.row;
        map[key(i, "Column")] = cell.column;
        map[key(i, "Unit")] = cell.unit;
        cell.label.writeTo(map, key(i, "Left"));
        cell.value.writeTo(map, key(i, "Right"));
    }
}

Cells loadCells(const QVariantMap &map, const Items &items, const QFont &defaultFont)
{
    Cells cells;
    // Every cell brings several keys, so a count above the map's size is damage, not cells.
    const qint64 count = std::min<qint64>(map.value(QStringLiteral("ItemCount")).toLongLong(),
        qint64(map.size()));
    // With an ItemCount of 5000 in a map of 40 keys the loop ends at 40. A number without an ID
    // key is skipped and later ones are still read.
    for (int i = 1; i <= count; ++i) {
        if (!map.contains(key(i, "ID")))
            continue;
        sNumericalItem cell;
        // A missing SubItem keeps the default, Value.
        cell.subItem = map.value(key(i, "SubItem"), cell.subItem).toInt();
        cell.row = map.value(key(i, "Row")).toInt();
        cell.column = map.value(key(i, "Column")).toInt();
        cell.unit = map.value(key(i, "Unit"), 0).toInt();
        cell.label.readFrom(map, key(i, "Left"), defaultFont);
        cell.value.readFrom(map, key(i, "Right"), defaultFont);
        if (!inGrid(cell))
            continue;
        const Tvl::Data::ItemId *found
            = findByTypedKey(items, map.value(key(i, "ID")).toString().toLatin1());
        // The current item is stored, not the saved key. A cell without a match stays as a pure
        // label with an empty item, provided its value half is hidden.
        if (found) {
            cell.item = *found;
            cells.push_back(cell);
        } else if (!cell.value.visible) {
            cells.push_back(cell);
        }
    }
    return cells;
}

} // namespace Display::NumericalCells
