#include "grid/widgets/GridLayerDefWidget.h"

#include "widgets/grid/GridCtrl.h"

#include <gtest/gtest.h>

#include <QToolButton>

using Tvl::Grid::GridLayerDefinition;
using Tvl::Grid::GridLayerDefinitionList;
using Tvl::Grid::GridLayerDefWidget;

namespace {

GridLayerDefinition layer(const QString &name, int kind, int cellKind, int flags = 0, int parts = 0)
{
    GridLayerDefinition d;
    d.name = name;
    d.layerKind = kind;
    d.cellKind = cellKind;
    d.flags = flags;
    d.partitionCount = parts;
    return d;
}

// An existing grid: the four fixed layers and one user layer with data.
GridLayerDefinitionList currentGrid()
{
    return GridLayerDefinitionList({ layer("Default", 0, 1, 1, 12), layer("Reference", 1, 2, 1),
        layer("Intensity", 3, 2, 1, 3), layer("Design", 4, 2, 1, 5) });
}

QStringList names(const GridLayerDefinitionList &list)
{
    QStringList out;
    for (const GridLayerDefinition &d : list.entries()) {
        out << d.name;
    }
    return out;
}

} // namespace

TEST(GridLayerDefWidgetTest, ClearedNameReadsBackAsLayerAndRowNumber)
{
    GridLayerDefWidget widget;
    widget.setup(false, nullptr);
    widget.setLayers(GridLayerDefinitionList::threeLayerList());
    widget.table()->setCellText(2, 0, QString());
    const GridLayerDefinitionList back = widget.layers();
    ASSERT_EQ(3, back.size());
    EXPECT_EQ(QStringLiteral("Layer3"), back.at(2).name);
    EXPECT_EQ(1, back.at(2).layerKind); // Reference keeps its kind
    EXPECT_EQ(2, widget.table()->columnCount());
}

TEST(GridLayerDefWidgetTest, ExistingUserLayerIsMarkedNotRemoved)
{
    const GridLayerDefinitionList current = currentGrid();
    GridLayerDefWidget widget;
    widget.setup(true, &current);
    ASSERT_EQ(4, widget.table()->rowCount());
    EXPECT_EQ(4, widget.table()->columnCount());
    EXPECT_EQ(QStringLiteral("12 partitions"), widget.table()->cellText(0, 2));
    EXPECT_EQ(QStringLiteral("<No Data>"), widget.table()->cellText(1, 2));
    EXPECT_EQ(QStringLiteral("<Read Only>"), widget.table()->cellText(0, 3));
    EXPECT_TRUE(widget.table()->isCellReadOnly(3, 1)); // its cell type cannot change
    EXPECT_TRUE(widget.importButton()->isHidden());

    widget.table()->selectRow(0);
    EXPECT_FALSE(widget.removeButton()->isEnabled()); // Default is fixed
    widget.table()->selectRow(3);
    ASSERT_TRUE(widget.removeButton()->isEnabled());
    widget.removeButton()->click();
    GridLayerDefinitionList back = widget.layers();
    ASSERT_EQ(4, back.size());
    EXPECT_EQ(GridLayerDefWidget::FlagExists | GridLayerDefWidget::FlagRemove, back.at(3).flags);
    EXPECT_EQ(5, back.at(3).partitionCount);
    widget.table()->selectRow(3);
    widget.removeButton()->click();
    back = widget.layers();
    ASSERT_EQ(4, back.size());
    EXPECT_EQ(GridLayerDefWidget::FlagExists, back.at(3).flags);
}

TEST(GridLayerDefWidgetTest, AddRemoveAndClone)
{
    GridLayerDefWidget widget;
    widget.setup(false, nullptr);
    widget.setLayers(GridLayerDefinitionList::threeLayerList());
    widget.addButton()->click();
    EXPECT_EQ((QStringList { "Default", "Intensity", "Reference", "New Layer" }),
        names(widget.layers()));
    EXPECT_EQ(3, widget.table()->selectedRow());
    EXPECT_EQ(2, widget.layers().at(3).cellKind);
    ASSERT_TRUE(widget.removeButton()->isEnabled());
    widget.removeButton()->click();
    EXPECT_EQ(3, widget.layers().size());
    EXPECT_EQ(2, widget.table()->selectedRow());

    widget.table()->selectRow(0);
    EXPECT_FALSE(widget.removeButton()->isEnabled());
    widget.cloneButton()->click();
    const GridLayerDefinitionList back = widget.layers();
    ASSERT_EQ(4, back.size());
    EXPECT_EQ(QStringLiteral("Default"), back.at(3).name);
    EXPECT_EQ(4, back.at(3).layerKind);
    EXPECT_EQ(back.at(0).cellKind, back.at(3).cellKind);
    EXPECT_TRUE(widget.table()->cellIcon(3, 0).isNull());
    EXPECT_FALSE(widget.table()->cellIcon(0, 0).isNull());
}

TEST(GridLayerDefWidgetTest, ImportAsksWithTheLayerCount)
{
    const GridLayerDefinitionList current = currentGrid();
    GridLayerDefWidget widget;
    widget.setup(false, &current);
    widget.setLayers(GridLayerDefinitionList::threeLayerList());
    EXPECT_FALSE(widget.importButton()->isHidden());
    QString asked;
    bool answer = false;
    widget.setQuestion([&](const QString &text) {
        asked = text;
        return answer;
    });
    widget.importButton()->click();
    EXPECT_EQ(QStringLiteral("Load layer properties from current grid?\n[4 layers]"), asked);
    EXPECT_EQ(3, widget.layers().size());
    answer = true;
    widget.importButton()->click();
    EXPECT_EQ((QStringList { "Default", "Reference", "Intensity", "Design" }),
        names(widget.layers()));
}

TEST(GridLayerDefWidgetTest, TypeToolTips)
{
    EXPECT_EQ(QStringLiteral("Cell Type contains:Mean and Count"),
        GridLayerDefWidget::cellTypeToolTip(2));
    EXPECT_EQ(QStringLiteral("Cell Type contains:"), GridLayerDefWidget::cellTypeToolTip(9));
}
