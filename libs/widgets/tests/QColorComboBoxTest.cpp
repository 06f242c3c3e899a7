#include "widgets/combos/QColorComboBox.h"

#include <QDialog>

#include <gtest/gtest.h>

using Tvl::Widgets::QColorComboBox;

namespace {

// Answers the colour dialog with a prepared colour.
class PickingBox : public QColorComboBox
{
public:
    using QColorComboBox::QColorComboBox;
    QColor answer;

private:
    QColor pickColor() override { return answer; }
};

class QColorComboBoxTest : public testing::Test
{
protected:
    void SetUp() override { QColorComboBox::clearUserColors(); }
    void TearDown() override { QColorComboBox::clearUserColors(); }
};

} // namespace

TEST_F(QColorComboBoxTest, StandardSetWithTransparentEntry)
{
    QColorComboBox box;
    box.setStandardColors(true);
    EXPECT_EQ(box.count(), 38);
    EXPECT_EQ(box.itemText(0), "<Transparent>");
    EXPECT_EQ(box.itemText(1), "Black");
    EXPECT_EQ(box.itemText(37), "DodgerBlue");
    box.setStandardColors(true);
    EXPECT_EQ(box.count(), 75);
    EXPECT_EQ(box.itemText(0), "<Transparent>");
}

TEST_F(QColorComboBoxTest, SwatchFollowsTheHeightAtConstruction)
{
    // A child widget starts 30 pixels high.
    QWidget parent;
    QColorComboBox box(&parent);
    ASSERT_EQ(box.height(), 30);
    box.setBasicColors(false);
    EXPECT_EQ(box.itemIcon(0).actualSize(QSize(64, 64)), QSize(22, 22));
}

TEST_F(QColorComboBoxTest, MissingColourBecomesUserColour)
{
    QColorComboBox box;
    box.setStandardColors(false);
    box.setMoreEntryEnabled(true);
    ASSERT_EQ(box.itemText(box.count() - 1), "More...");
    box.setCurrentColor(QColor(1, 2, 3));
    EXPECT_EQ(box.count(), 39);
    EXPECT_EQ(box.itemText(37), "<User Color 1>");
    EXPECT_EQ(box.currentIndex(), 37);
    EXPECT_EQ(box.currentColor(), QColor(1, 2, 3));
    box.setCurrentColor(QColor(4, 5, 6));
    EXPECT_EQ(box.itemText(38), "<User Color 2>");
    EXPECT_EQ(box.itemText(39), "More...");
    EXPECT_EQ(box.colorCount(), 39);
    ASSERT_EQ(box.userColorEntries().size(), 2u);
    EXPECT_EQ(box.userColorEntries()[1].first, 38);
}

TEST_F(QColorComboBoxTest, NearestColourWithoutMoreEntry)
{
    const struct
    {
        QColor wanted;
        bool transparentEntry;
        const char *chosen;
    } cases[] = {
        { QColor(0x7F, 0, 0), false, "DarkRed" },
        // Near-black is black, never the invisible transparent entry.
        { QColor(1, 1, 1), true, "Black" },
        // Only a transparent colour picks the transparent entry.
        { QColor(20, 20, 20, 0), true, "<Transparent>" },
    };
    for (const auto &c : cases) {
        QColorComboBox box;
        box.setStandardColors(c.transparentEntry);
        box.setCurrentColor(c.wanted);
        EXPECT_EQ(box.currentText(), c.chosen) << c.wanted.name(QColor::HexArgb).toStdString();
    }
}

TEST_F(QColorComboBoxTest, UserColoursReachBoxesOfTheSameSetAtOnce)
{
    QDialog dialog;
    auto *first = new QColorComboBox(&dialog);
    auto *second = new QColorComboBox(&dialog);
    auto *basic = new QColorComboBox(&dialog);
    for (QColorComboBox *box : { first, second }) {
        box->setStandardColors(false);
        box->setMoreEntryEnabled(true);
    }
    basic->setBasicColors(false);
    basic->setMoreEntryEnabled(true);
    first->setCurrentColor(QColor(9, 8, 7));
    EXPECT_EQ(second->itemText(37), "<User Color 1>");
    EXPECT_EQ(second->colorAt(37), QColor(9, 8, 7));
    EXPECT_TRUE(basic->userColorEntries().empty());
    // A new box of the set gets the colour at its fill.
    QColorComboBox later;
    later.setMoreEntryEnabled(true);
    later.setStandardColors(false);
    EXPECT_EQ(later.userColorEntries().size(), 1u);
}

TEST_F(QColorComboBoxTest, MoreEntryPicksOrRestores)
{
    PickingBox box;
    box.setStandardColors(false);
    box.setMoreEntryEnabled(true);
    std::vector<QColor> delivered;
    QObject::connect(&box, QOverload<const QColor &>::of(&QColorComboBox::activated),
        [&](const QColor &c) { delivered.push_back(c); });
    const int red = box.indexOfColor(QColor(0xFF, 0, 0));
    emit box.QComboBox::activated(red);
    box.answer = QColor(10, 20, 30);
    const int more = box.count() - 1;
    emit box.QComboBox::activated(more);
    EXPECT_EQ(box.itemText(more), "<User Color 1>");
    EXPECT_EQ(box.currentIndex(), more);
    // Cancel: back to the colour activated last.
    box.answer = QColor();
    emit box.QComboBox::activated(box.count() - 1);
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(delivered[0], QColor(0xFF, 0, 0));
    EXPECT_EQ(delivered[1], QColor(10, 20, 30));
    EXPECT_EQ(delivered[2], QColor(10, 20, 30));
    EXPECT_EQ(box.currentColor(), QColor(10, 20, 30));
}

TEST_F(QColorComboBoxTest, CancelBeforeAnyColourAddsNoUserColour)
{
    PickingBox box;
    box.setStandardColors(false);
    box.setMoreEntryEnabled(true);
    emit box.QComboBox::activated(box.count() - 1);
    EXPECT_TRUE(box.userColorEntries().empty());
    EXPECT_EQ(box.count(), 38);
}

TEST_F(QColorComboBoxTest, HighlightedSkipsMoreEntry)
{
    QColorComboBox box;
    box.setGreyColors(false);
    box.setMoreEntryEnabled(true);
    std::vector<QColor> seen;
    QObject::connect(&box, QOverload<const QColor &>::of(&QColorComboBox::highlighted),
        [&](const QColor &c) { seen.push_back(c); });
    emit box.QComboBox::highlighted(1);
    emit box.QComboBox::highlighted(box.count() - 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], QColor(0xC0, 0xC0, 0xC0));
    box.setMoreEntryEnabled(false);
    box.addColor(box.count(), Qt::red, "Red");
    EXPECT_EQ(box.itemText(box.count() - 1), "Red");
    EXPECT_EQ(box.count(), 5);
}
