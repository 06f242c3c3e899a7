#include "displays/numerical/NumericalCells.h"

#include <QApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <limits>

using namespace Display;
using namespace Display::NumericalCells;
using Tvl::Data::ItemId;

namespace {

ItemId item(qint32 first, qint32 second, qint32 kind, qint32 type, const char *name)
{
    ItemId id;
    id.firstId = first;
    id.secondId = second;
    id.dataKind = kind;
    id.itemType = type;
    id.name = QString::fromLatin1(name);
    return id;
}

const Items twoItems = {item(20001, 0, 1, 1, "MRU - Pitch"), item(20002, 0, 1, 2, "MRU - Roll")};

} // namespace

TEST(NumericalCells, TableHasHeaderThenOneRowPerItem)
{
    const Cells cells = buildTable(twoItems, true, true);
    ASSERT_EQ(cells.size(), 15u);
    const char *captions[] = {"Item", "Value", "Arrival Time", "Observation Time", "Latency"};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(cells[c].row, 0);
        EXPECT_EQ(cells[c].column, c);
        EXPECT_EQ(cells[c].label.text, QLatin1String(captions[c]));
        EXPECT_TRUE(cells[c].label.visible);
        EXPECT_FALSE(cells[c].value.visible);
        EXPECT_TRUE(cells[c].label.customBackground);
        EXPECT_EQ(cells[c].label.foreground, QColor(Qt::white));
        EXPECT_EQ(cells[c].subItem, c == 4 ? -5 : -1);
    }
    const int subItems[] = {0, 3, 2, 1, 5};
    for (int c = 0; c < 5; ++c) {
        const sNumericalItem &cell = cells[5 + c];
        EXPECT_EQ(cell.row, 1);
        EXPECT_EQ(cell.subItem, subItems[c]);
        EXPECT_FALSE(cell.label.visible);
        EXPECT_TRUE(cell.value.visible);
        EXPECT_EQ(cell.value.text, c == 0 ? QStringLiteral("MRU - Pitch") : QStringLiteral("---"));
    }
    EXPECT_EQ(buildTable(twoItems, false, true).size(), 12u);
    EXPECT_EQ(buildTable({}, true, true).size(), 5u);
}

TEST(NumericalCells, TypedKeyOfAVehicleItem)
{
    sNumericalItem cell;
    cell.item = item(1, 3, 101, 702, "Ship - Height");
    QVariantMap map;
    saveCells({cell}, map);
    EXPECT_EQ(map.value(QStringLiteral("Item1-ID")).toString(), QStringLiteral("T702V1,3"));
    EXPECT_EQ(map.value(QStringLiteral("ItemCount")).toInt(), 1);
    EXPECT_TRUE(map.contains(QStringLiteral("Item1-Left-Text")));
    EXPECT_TRUE(map.contains(QStringLiteral("Item1-Right-CustomBackGroundColor")));
}

TEST(NumericalCells, SavedCellsReadBackAndUnofferedItemsAreDropped)
{
    Cells cells = buildTable(twoItems, false, true);
    cells[5].unit = 301;
    cells[5].value.customFont = true;
    cells[5].value.font = QFont(QStringLiteral("Serif"), 17);
    QVariantMap map;
    saveCells(cells, map);
    const Cells back = loadCells(map, twoItems, QApplication::font());
    ASSERT_EQ(back.size(), cells.size());
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_TRUE(sameItem(back[i].item, cells[i].item)) << i;
        EXPECT_EQ(back[i].row, cells[i].row) << i;
        EXPECT_EQ(back[i].column, cells[i].column) << i;
        EXPECT_EQ(back[i].subItem, cells[i].subItem) << i;
        EXPECT_EQ(back[i].unit, cells[i].unit) << i;
        EXPECT_EQ(back[i].label, cells[i].label) << i;
        EXPECT_EQ(back[i].value, cells[i].value) << i;
    }
    // Only the header cells (hidden value halves) survive without the items.
    EXPECT_EQ(loadCells(map, {}, QApplication::font()).size(), 4u);
}

TEST(NumericalCells, DamagedSettingsAreBounded)
{
    QVariantMap map;
    map[QStringLiteral("ItemCount")] = std::numeric_limits<int>::max();
    map[QStringLiteral("Item1-ID")] = QString::fromLatin1(twoItems[0].typedKey());
    map[QStringLiteral("Item1-Row")] = 100000000;
    map[QStringLiteral("Item1-Right-Visible")] = true;
    map[QStringLiteral("Item2-ID")] = QString::fromLatin1(twoItems[1].typedKey());
    map[QStringLiteral("Item2-Row")] = 99;
    map[QStringLiteral("Item2-Column")] = 99;
    map[QStringLiteral("Item3-ID")] = QString::fromLatin1(twoItems[1].typedKey());
    map[QStringLiteral("Item3-Column")] = -1;
    map[QStringLiteral("Item2-Right-Text")] = QStringLiteral("x");
    QElapsedTimer timer;
    timer.start();
    const Cells cells = loadCells(map, twoItems, QApplication::font());
    EXPECT_LT(timer.elapsed(), 1000);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].row, 99);
    EXPECT_EQ(cells[0].column, 99);
    // A missing sub item keeps the value.
    EXPECT_EQ(cells[0].subItem, 3);
}

TEST(NumericalCells, ColoursAndFontsStoredAsTextAreConverted)
{
    QVariantMap map;
    map[QStringLiteral("P-BackGroundColor")] = QStringLiteral("#102030");
    map[QStringLiteral("P-ForeGroundColor")] = QStringLiteral("not a colour");
    map[QStringLiteral("P-Font")] = QFont(QStringLiteral("Serif"), 21).toString();
    sDuoLabelPart part;
    const QFont fallback(QStringLiteral("Sans"), 9);
    part.readFrom(map, QStringLiteral("P"), fallback);
    EXPECT_EQ(part.background, QColor(0x10, 0x20, 0x30));
    EXPECT_FALSE(part.foreground.isValid());
    EXPECT_EQ(part.font.pointSize(), 21);
    EXPECT_FALSE(part.visible);
    part.readFrom({}, QStringLiteral("P"), fallback);
    EXPECT_EQ(part.font, fallback);
}

TEST(NumericalCells, UpdateDropsGoneItemsAndLatencyButKeepsLabels)
{
    Cells cells = buildTable(twoItems, true, true);
    sNumericalItem pureLabel;
    pureLabel.row = 7;
    pureLabel.value.visible = false;
    cells.push_back(pureLabel);
    Items renamed = {twoItems[0]};
    renamed[0].name = QStringLiteral("Renamed");
    EXPECT_TRUE(updateCellItems(cells, renamed, false));
    // Four headers, the four non-latency cells of the first row and the label.
    ASSERT_EQ(cells.size(), 9u);
    EXPECT_EQ(cells[4].item.name, QStringLiteral("Renamed"));
    EXPECT_EQ(cells.back().row, 7);
    EXPECT_FALSE(updateCellItems(cells, renamed, false));
}

TEST(NumericalCells, UserDefaultsAndValueCellsAsRows)
{
    Items five;
    for (int i = 1; i <= 5; ++i)
        five.push_back(item(20000 + i, 0, 1, i, "x"));
    const Cells defaults = userDefinedDefaults(five);
    ASSERT_EQ(defaults.size(), 4u);
    EXPECT_EQ(defaults[3].row, 3);
    EXPECT_EQ(defaults[3].subItem, 3);
    EXPECT_TRUE(defaults[3].label.visible);

    Cells rows = valueCellsAsLabelled(buildTable(twoItems, true, true));
    placeInColumn(rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].row, 1);
    EXPECT_EQ(rows[1].column, 0);
    EXPECT_EQ(rows[1].label.text, QStringLiteral("MRU - Roll"));
    EXPECT_TRUE(rows[1].label.visible);
}
