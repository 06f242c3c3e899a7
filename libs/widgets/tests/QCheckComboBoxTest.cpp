#include "widgets/combos/QCheckComboBox.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QStandardItemModel>

#include <gtest/gtest.h>

using Tvl::Widgets::QCheckComboBox;

namespace {

struct Recorder
{
    explicit Recorder(QCheckComboBox &box)
    {
        QObject::connect(&box, &QCheckComboBox::checkedItemsChanged,
            [this](const std::vector<int> &ids) { emitted.push_back(ids); });
    }
    std::vector<std::vector<int>> emitted;
};

void fill(QCheckComboBox &box, int count)
{
    for (int i = 0; i < count; ++i)
        box.addItemWithLabel(
            QStringLiteral("Item %1").arg(i), QStringLiteral("L%1").arg(i), 10 + i);
}

} // namespace

TEST(QCheckComboBox, SummaryAndSignal)
{
    QCheckComboBox box;
    EXPECT_EQ(box.summaryText(), "");
    box.setNoneSelectedText("None");
    EXPECT_EQ(box.summaryText(), "None");
    box.addItem("A", 1);
    box.addItem("B", 2);
    box.addItem("C", 3);
    Recorder recorder(box);
    box.setItemCheckState(0, Qt::Checked);
    box.setItemCheckState(2, Qt::Checked);
    EXPECT_EQ(box.summaryText(), "A,C");
    EXPECT_EQ(box.toolTip(), "A,C");
    ASSERT_EQ(recorder.emitted.size(), 2u);
    EXPECT_EQ(recorder.emitted.back(), std::vector<int>({ 1, 3 }));
    box.setSeparator("; ");
    EXPECT_EQ(box.summaryText(), "A; C");
    box.setItemCheckState(1, Qt::Checked);
    EXPECT_EQ(box.summaryText(), "A; B; C");
    box.setAllSelectedText("All");
    EXPECT_EQ(box.summaryText(), "All");
    EXPECT_EQ(box.checkedItemTexts(false), QStringList({ "A", "B", "C" }));
}

TEST(QCheckComboBox, IdsAsTextAndBack)
{
    QCheckComboBox box;
    box.addItem("seven", 7);
    box.addItem("three", 3);
    box.addItem("five", 5);
    Recorder recorder(box);
    box.setItemCheckState(0, Qt::Checked);
    box.setItemCheckState(1, Qt::Checked);
    EXPECT_EQ(box.checkedItemIdsText(), "3,7");
    EXPECT_EQ(box.checkedItemIds(), std::vector<int>({ 7, 3 }));
    recorder.emitted.clear();
    box.uncheckAll();
    EXPECT_TRUE(box.checkedItemIdSet().empty());
    box.setCheckedItemIdsText("3,7");
    EXPECT_EQ(box.checkedItemIdSet(), std::set<int>({ 3, 7 }));
    EXPECT_EQ(box.uncheckedItemIdSet(), std::set<int>({ 5 }));
    EXPECT_TRUE(recorder.emitted.empty());
    EXPECT_EQ(box.summaryText(), "seven,three");
    box.setCheckedItemIdsText("");
    EXPECT_TRUE(box.checkedItemIdSet().empty());
    box.checkAll();
    EXPECT_EQ(box.checkedItemIdSet(), std::set<int>({ 3, 5, 7 }));
    EXPECT_TRUE(recorder.emitted.empty());
    EXPECT_TRUE(box.hasItems());
}

TEST(QCheckComboBox, SelectAllEmitsOncePerItem)
{
    QCheckComboBox box;
    box.insertSelectAllItems();
    box.insertSelectAllItems();
    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(box.itemText(0), "<Select All>");
    EXPECT_EQ(box.itemData(1).toInt(), -99999);
    fill(box, 5);
    Recorder recorder(box);
    emit box.activated(0);
    ASSERT_EQ(recorder.emitted.size(), 5u);
    EXPECT_EQ(recorder.emitted.back(), std::vector<int>({ 10, 11, 12, 13, 14 }));
    EXPECT_EQ(box.summaryText(), "L0,L1,L2,L3,L4");
    emit box.activated(1);
    EXPECT_TRUE(box.checkedItemIdSet().empty());
    emit box.activated(4);
    EXPECT_EQ(box.checkedItemIdSet(), std::set<int>({ 11 }));
    EXPECT_FALSE(box.model()->flags(box.model()->index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(box.model()->flags(box.model()->index(3, 0)) & Qt::ItemIsUserCheckable);
    box.clear();
    EXPECT_FALSE(box.hasSelectAllItems());
    EXPECT_FALSE(box.hasItems());
    box.insertSelectAllItems("all", "none");
    EXPECT_EQ(box.itemText(0), "all");
}

TEST(QCheckComboBox, CheckedItemsPropertyChecksNamedItemsOnly)
{
    QCheckComboBox box;
    fill(box, 3);
    box.setItemCheckState(0, Qt::Checked);
    box.setProperty("checkedItems", QStringList({ "Item 2", "nothing" }));
    EXPECT_EQ(box.checkedItemIdSet(), std::set<int>({ 10, 12 }));
    EXPECT_EQ(box.property("checkedItems").toStringList(), QStringList({ "L0", "L2" }));
}

TEST(QCheckComboBox, KeysOpenAndCloseThePopup)
{
    QCheckComboBox box;
    fill(box, 3);
    box.show();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &down);
    EXPECT_TRUE(box.view()->isVisible());
    // Clicking items inside the list keeps it open.
    box.hidePopup();
    EXPECT_TRUE(box.view()->isVisible());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(box.view(), &enter);
    EXPECT_FALSE(box.view()->isVisible());
}

TEST(QCheckComboBox, ScreenshotWithSummary)
{
    QCheckComboBox box;
    box.insertSelectAllItems();
    fill(box, 4);
    box.setItemCheckState(3, Qt::Checked);
    box.setItemCheckState(5, Qt::Checked);
    box.resize(220, 28);
    box.show();
    const QImage image = box.grab().toImage();
    EXPECT_FALSE(image.isNull());
    const QString out = qEnvironmentVariable("TVL_SCREENSHOT_DIR");
    if (!out.isEmpty())
        image.save(out + "/checkcombo.png");
}
