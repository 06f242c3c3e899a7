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

TEST(ClassLists, DetectionClassesByManufacturer)
{
    struct Case {
        int code;
        int count;
        QString second;
        QString last;
    };
    const Case cases[] = {
        { 2000, 8, "[1] Water Column Upper", "[7] Sub Bottom" },
        { 4000, 5, "[1] Multi-Detect 1", "[4] Multi-Detect 4" },
        { 7000, 5, "[1] Multi-Detect 1", "[4] Multi-Detect 4" },
        { 1000, 32, "[1] Unclassified", "[31] Reserved" },
        { 0, 32, "[1] Unclassified", "[31] Reserved" },
    };
    for (const Case &c : cases) {
        const QStringList names = detectionClassNames(c.code);
        ASSERT_EQ(names.size(), c.count) << c.code;
        EXPECT_EQ(names[1], c.second) << c.code;
        EXPECT_EQ(names.last(), c.last) << c.code;
    }
    EXPECT_EQ(detectionClassNames(2000)[0], "[0] Default Bottom");
    EXPECT_EQ(detectionClassNames(0), pointClassNames());
}

TEST(ClassLists, DetectionCheckComboCarriesClassIndexes)
{
    QCheckComboBox box;
    box.addItem(QStringLiteral("old"), 77);
    fillDetectionClassCheckCombo(&box, 2000);
    ASSERT_EQ(box.count(), 3 + 8);
    EXPECT_EQ(box.itemText(3), "[0] Default Bottom");
    EXPECT_EQ(box.itemData(8).toInt(), 5);
    EXPECT_EQ(box.noneSelectedText(), "<None Selected>");
    EXPECT_EQ(box.allSelectedText(), "<All Selected>");
    EXPECT_TRUE(box.checkedItemIdSet().empty());
    box.setCheckedItemIdSet({ 1, 5 });
    EXPECT_EQ(box.checkedItemTexts(true), (QStringList { "1", "5" }));
}
