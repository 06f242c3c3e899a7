#include "util/widgets/Clipboard.h"

#include <QTableWidget>

#include <gtest/gtest.h>

namespace AppUtil = Tvl::AppUtil;

TEST(ClipboardTest, TableTextTerminatesEveryCellAndRow)
{
    QTableWidget table(2, 2);
    table.setItem(0, 0, new QTableWidgetItem("a"));
    table.setItem(0, 1, new QTableWidgetItem("b"));
    table.setItem(1, 1, new QTableWidgetItem("d"));
    EXPECT_EQ(AppUtil::tableText(&table, false), "a\tb\t\n\td\t\n");

    table.setHorizontalHeaderItem(1, new QTableWidgetItem("Depth"));
    EXPECT_EQ(AppUtil::tableText(&table, true), "\tDepth\t\na\tb\t\n\td\t\n");

    const QTableWidget empty(0, 0);
    EXPECT_EQ(AppUtil::tableText(&empty, true), "\n");
}

TEST(ClipboardTest, LinesAndTextsReachTheClipboard)
{
    AppUtil::copyLinesToClipboard({ "one", "two" });
    EXPECT_EQ(AppUtil::clipboardText(), "one\ntwo\n");
    AppUtil::copyTextToClipboard("x");
    EXPECT_EQ(AppUtil::clipboardText(), "x");
    QTableWidget table(1, 1);
    table.setItem(0, 0, new QTableWidgetItem("z"));
    AppUtil::copyTableToClipboard(&table, false);
    EXPECT_EQ(AppUtil::clipboardText(), "z\t\n");
}
