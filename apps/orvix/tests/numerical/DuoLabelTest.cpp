#include "displays/numerical/DuoLabel.h"
#include "displays/numerical/DuoLabelGrid.h"
#include "displays/numerical/UnitCategories.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Display;

TEST(UnitCategories, PositionDependsOnTheValueUnit)
{
    EXPECT_EQ(unitCategoryOfItem(13, 300), 2);
    EXPECT_EQ(unitsOfCategory(2), QList<int>({300}));
    EXPECT_EQ(unitCategoryOfItem(13, 100), 4);
    EXPECT_EQ(unitCategoryOfItem(13, 0), 4);
    EXPECT_EQ(unitsOfCategory(4), QList<int>({50, 100, 101, 102}));
    EXPECT_EQ(unitCategoryOfItem(14, 300), 3);
}

TEST(UnitCategories, TableOfCases)
{
    struct Case
    {
        int item;
        int category;
        QList<int> units;
    };
    const Case cases[] = {
        {1500, 0, {}},
        {0, 0, {}},
        {-7, 0, {}},
        {1, 8, {300, 301}},
        {705, 5, {206, 200, 201, 202, 204, 205}},
        {403, 6, {206, 200, 201, 202, 204, 205}},
        {703, 7, {50, 100, 101, 102}},
        {11, 1, {}},
        {902, 11, {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(unitCategoryOfItem(c.item, 0), c.category) << c.item;
        EXPECT_EQ(unitsOfCategory(c.category), c.units) << c.item;
    }
}

TEST(DuoLabel, PlainHalfInAWhiteGridTakesTheGridColours)
{
    DuoLabelGrid grid;
    grid.setGridSize(1, 1);
    DuoLabel *label = grid.labelAt(0, 0);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->leftLabel()->text(), QStringLiteral("--"));
    EXPECT_EQ(label->rightLabel()->text(), QStringLiteral("--"));
    sDuoLabelPart plain;
    label->applyCell(plain, plain);
    EXPECT_EQ(label->leftLabel()->styleSheet(),
        QStringLiteral("QLabel { background-color:#ffffff;color:#000000;}"));

    sDuoLabelPart custom;
    custom.text = QStringLiteral("Heave");
    custom.customBackground = true;
    custom.background = QColor(255, 0, 0);
    custom.customForeground = true;
    custom.foreground = QColor(0, 0, 255);
    label->applyCell(custom, plain);
    EXPECT_EQ(label->leftLabel()->text(), QStringLiteral("Heave"));
    EXPECT_EQ(label->leftLabel()->styleSheet(),
        QStringLiteral("QLabel { background-color:#ff0000;color:#0000ff;}"));
}

TEST(DuoLabel, OneVisibleHalfIsCentred)
{
    DuoLabel label;
    sDuoLabelPart shown;
    sDuoLabelPart hidden;
    hidden.visible = false;
    label.applyCell(shown, shown);
    EXPECT_EQ(label.leftLabel()->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(label.rightLabel()->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    label.applyCell(shown, hidden);
    EXPECT_EQ(label.leftLabel()->alignment(), Qt::AlignCenter);
    EXPECT_EQ(label.rightLabel()->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(label.rightLabel()->isHidden());
}

TEST(DuoLabel, ValueTextAndBackgroundChangeOnlyWhenApplied)
{
    DuoLabelGrid grid;
    grid.setGridSize(1, 1);
    DuoLabel *label = grid.labelAt(0, 0);
    sDuoLabelPart plain;
    label->applyCell(plain, plain);
    grid.setBackgroundColor(QColor(0, 0, 0));
    EXPECT_EQ(grid.backgroundColor(), QColor(0, 0, 0));
    EXPECT_EQ(label->leftLabel()->styleSheet(),
        QStringLiteral("QLabel { background-color:#ffffff;color:#000000;}"));
    label->applyCell(plain, plain);
    EXPECT_EQ(label->leftLabel()->styleSheet(),
        QStringLiteral("QLabel { background-color:#000000;color:#000000;}"));
    label->setValueText(QStringLiteral("12.5"));
    EXPECT_EQ(label->rightLabel()->text(), QStringLiteral("12.5"));
}

TEST(DuoLabelGrid, SameSizeKeepsLabelsOtherSizeReplacesThem)
{
    DuoLabelGrid grid;
    grid.setGridSize(2, 3);
    DuoLabel *first = grid.labelAt(0, 0);
    first->setValueText(QStringLiteral("kept"));
    grid.setGridSize(2, 3);
    EXPECT_EQ(grid.labelAt(0, 0), first);
    EXPECT_EQ(first->rightLabel()->text(), QStringLiteral("kept"));
    EXPECT_EQ(grid.labelAt(2, 0), nullptr);
    EXPECT_EQ(grid.labelAt(0, 3), nullptr);
    EXPECT_EQ(grid.labelAt(-1, 0), nullptr);
    grid.setGridSize(3, 3);
    EXPECT_NE(grid.labelAt(0, 0), first);
    EXPECT_EQ(grid.labelAt(0, 0)->rightLabel()->text(), QStringLiteral("--"));
}

TEST(DuoLabelGrid, DoubleClickAndHitTestGiveRowAndColumn)
{
    DuoLabelGrid grid;
    grid.resize(300, 100);
    grid.setGridSize(2, 3);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy spy(&grid, &DuoLabelGrid::labelDblClicked);
    DuoLabel *label = grid.labelAt(1, 2);
    QTest::mouseDClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 1);
    EXPECT_EQ(spy.at(0).at(1).toInt(), 2);

    const QPoint inside = label->geometry().center();
    EXPECT_EQ(grid.cellAt(inside), std::make_pair(1, 2));
    EXPECT_EQ(grid.cellAt(QPoint(-5, -5)), std::make_pair(-1, -1));
}
