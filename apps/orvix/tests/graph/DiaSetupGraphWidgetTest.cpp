/*
 * Checks how the graph set-up dialog turns a settings struct into rows and controls, and how
 * settings() reads them back. The helpers build item lists and the matching keys, so a test can
 * name an item by its two numbers. The tests then operate the real check boxes, combos and spin
 * box, without showing the dialog.
 */
#include "displays/graph/DiaSetupGraphWidget.h"

#include "widgets/combos/QCheckComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace Display;

namespace {

// Numbers the items from 1, with secondId and itemType both equal to that number.
std::vector<Tvl::Data::ItemId> items(qint32 firstId, int count)
{
    std::vector<Tvl::Data::ItemId> list;
    for (int i = 1; i <= count; ++i) {
        Tvl::Data::ItemId id;
        id.firstId = firstId;
        id.secondId = i;
        id.dataKind = 4;
        id.itemType = i;
        id.name = QStringLiteral("Item %1.%2").arg(firstId).arg(i);
        list.push_back(id);
    }
    return list;
}

// Needs i >= 1, because back() on an empty list is undefined.
QString typedKey(qint32 firstId, int i)
{
    return QString::fromLatin1(items(firstId, i).back().typedKey());
}

} // namespace

TEST(DiaSetupGraphWidgetTest, TwoKeysCheckTwoRows)
{
    sGraphSettings s;
    s.itemKeys = QStringList({ typedKey(7, 2), typedKey(9, 1) });
    DiaSetupGraphWidget dialog(items(7, 3), items(9, 2), s);
    EXPECT_TRUE(dialog.graphCheck(0)->isChecked());
    EXPECT_TRUE(dialog.graphCheck(1)->isChecked());
    EXPECT_FALSE(dialog.graphCheck(2)->isChecked());
    EXPECT_FALSE(dialog.graphCombo(2)->isEnabled());
    EXPECT_EQ(dialog.graphCombo(0)->currentText(), QStringLiteral("Item 7.2"));
    // Three raw items, a separator, two result items.
    EXPECT_EQ(dialog.graphCombo(1)->count(), 6);
    // Indices 0 to 2 are the raw items and 3 is the separator, so the first result item sits at 4.
    EXPECT_EQ(dialog.graphCombo(1)->currentIndex(), 4);
    EXPECT_EQ(dialog.settings().itemKeys, s.itemKeys);
}

TEST(DiaSetupGraphWidgetTest, UncheckedRowGivesNoKey)
{
    sGraphSettings s;
    s.itemKeys = QStringList({ typedKey(7, 1), typedKey(7, 2), typedKey(7, 3) });
    DiaSetupGraphWidget dialog(items(7, 3), {}, s);
    dialog.graphCheck(1)->click();
    EXPECT_FALSE(dialog.graphCombo(1)->isEnabled());
    // The remaining keys close up: no empty entry marks the unchecked middle row.
    EXPECT_EQ(dialog.settings().itemKeys, QStringList({ typedKey(7, 1), typedKey(7, 3) }));
}

TEST(DiaSetupGraphWidgetTest, UnknownKeyLeavesTheRowWithoutEntry)
{
    sGraphSettings s;
    s.itemKeys = QStringList({ QStringLiteral("T99M1,1") });
    DiaSetupGraphWidget dialog(items(7, 3), {}, s);
    EXPECT_TRUE(dialog.graphCheck(0)->isChecked());
    EXPECT_EQ(dialog.graphCombo(0)->currentIndex(), -1);
    // A checked row without a matching entry still yields an empty key, unlike an unchecked row,
    // which yields none.
    EXPECT_EQ(dialog.settings().itemKeys, QStringList({ QString() }));
}

TEST(DiaSetupGraphWidgetTest, ColumnsAndTimeSpan)
{
    sGraphSettings s;
    s.statisticsColumns = 4 | 64;
    s.showStatistics = false;
    DiaSetupGraphWidget dialog(items(7, 1), {}, s);
    EXPECT_FALSE(dialog.columnBox()->isEnabled());
    // Bit 1 is added on reading: 4 | 64 = 68 goes in and 69 comes out, even while the box is
    // disabled.
    EXPECT_EQ(dialog.settings().statisticsColumns, 1u | 4u | 64u);
    dialog.columnBox()->uncheckAll();
    EXPECT_EQ(dialog.settings().statisticsColumns, 1u);
    dialog.columnBox()->checkAll();
    EXPECT_EQ(dialog.settings().statisticsColumns, 127u);

    dialog.timeSpanBox()->setValue(0);
    EXPECT_EQ(dialog.settings().timeSpan, 1);
    dialog.timeSpanBox()->setValue(100000);
    EXPECT_EQ(dialog.settings().timeSpan, 99999);
    EXPECT_FALSE(dialog.settings().showStatistics);
}
