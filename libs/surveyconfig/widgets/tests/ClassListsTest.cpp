#include "surveyconfig/widgets/ClassLists.h"
#include "widgets/combos/QCheckComboBox.h"

#include <QComboBox>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfigWidgets;
using Tvl::Widgets::QCheckComboBox;

TEST(ClassLists, ThirtyTwoPointClasses)
{
    const QStringList names = pointClassNames();
    ASSERT_EQ(names.size(), 32);
    EXPECT_EQ(names[0], "[0] Created, never classified");
    EXPECT_EQ(names[2], "[2] Ground");
    EXPECT_EQ(names[7], "[7] Low Point(noise)");
    EXPECT_EQ(names[8], "[8] Reserved");
    EXPECT_EQ(names[16], "[16] Wire - structure Connector");
    EXPECT_EQ(names[18], "[18] High Noise");
    EXPECT_EQ(names[19], "[19] Reserved");
    EXPECT_EQ(names[31], "[31] Reserved");
}

TEST(ClassLists, CheckComboSummarisesByNumber)
{
    QCheckComboBox box;
    box.addItem(QStringLiteral("old"), 77);
    fillCheckComboBox(&box, true);
    ASSERT_EQ(box.count(), 3 + 32); // two command items and their separator
    EXPECT_TRUE(box.hasSelectAllItems());
    EXPECT_EQ(box.itemText(0), "<Select All>");
    EXPECT_EQ(box.itemText(1), "<Select None>");
    EXPECT_EQ(box.itemText(5), "[2] Ground");
    EXPECT_EQ(box.itemData(5).toInt(), 2);
    EXPECT_EQ(box.noneSelectedText(), "<None Selected>");
    EXPECT_EQ(box.allSelectedText(), "<All Selected>");
    EXPECT_TRUE(box.checkedItemIdSet().empty());
    box.setCheckedItemIdSet({ 2, 9 });
    EXPECT_EQ(box.checkedItemTexts(true), (QStringList { "2", "9" }));
    EXPECT_EQ(box.checkedItemIdSet(), (std::set<int> { 2, 9 }));

    QCheckComboBox view;
    fillCheckComboBox(&view, false);
    EXPECT_EQ(view.noneSelectedText(), "<Hide All>");
    EXPECT_EQ(view.allSelectedText(), "<Show All>");
}

TEST(ClassLists, PlainComboCarriesClassNumbers)
{
    QComboBox box;
    box.addItem(QStringLiteral("old"));
    fillClassComboBox(&box);
    ASSERT_EQ(box.count(), 32);
    EXPECT_EQ(box.itemText(9), "[9] Water");
    EXPECT_EQ(box.itemData(9).toInt(), 9);
    EXPECT_EQ(box.itemData(31).toInt(), 31);
}
