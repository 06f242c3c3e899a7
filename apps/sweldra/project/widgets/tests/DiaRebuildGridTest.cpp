#include "project/widgets/DiaRebuildGrid.h"

#include "testing/WidgetScreenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

TEST(DiaRebuildGrid, CellSizeChoicesAndOptions)
{
    DiaRebuildGrid dialog(1.0, true, false);
    auto *box = dialog.findChild<QComboBox *>(QStringLiteral("cmbCellSize"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rebuild Grid"));
    ASSERT_EQ(box->count(), 16);
    EXPECT_EQ(box->itemText(0), QStringLiteral("0.10"));
    EXPECT_EQ(box->itemText(15), QStringLiteral("500.00"));
    EXPECT_EQ(box->currentText(), QStringLiteral("1.00"));
    EXPECT_EQ(box->itemData(box->currentIndex()).toDouble(), 1.0);
    EXPECT_TRUE(dialog.useSlopeCorrectedConfidence());
    EXPECT_FALSE(dialog.useIntensity());
    EXPECT_EQ(dialog.cellSize(), 1.0);
    Tvl::Testing::screenshot(dialog, QStringLiteral("DiaRebuildGrid"));

    const struct
    {
        const char *typed;
        double size;
    } cases[] = { { "0.125", 0.13 }, { "2.5", 2.5 }, { "abc", 0.0 }, { "", 0.0 } };
    for (const auto &c : cases) {
        box->setEditText(QString::fromLatin1(c.typed));
        EXPECT_DOUBLE_EQ(dialog.cellSize(), c.size) << c.typed;
    }
}

TEST(DiaRebuildGrid, SizeOutsideTheListGoesToTheEditField)
{
    DiaRebuildGrid dialog(0.3, false, true);
    auto *box = dialog.findChild<QComboBox *>(QStringLiteral("cmbCellSize"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentText(), QStringLiteral("0.30"));
    EXPECT_EQ(box->findText(QStringLiteral("0.30")), -1);
    EXPECT_TRUE(dialog.useIntensity());
    EXPECT_DOUBLE_EQ(dialog.cellSize(), 0.3);
}
