#include "grid/widgets/GridLayerSelectionWidget.h"

#include "grid/widgets/ImageIcons.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>

using namespace Tvl::Grid;

namespace {

GridLayerDefinition layer(const char *name, int kind, int cellKind)
{
    GridLayerDefinition d;
    d.name = QString::fromLatin1(name);
    d.layerKind = kind;
    d.cellKind = cellKind;
    return d;
}

// Layers of their own: not one of the standard sets.
GridLayerDefinitionList ownLayers()
{
    return GridLayerDefinitionList({ layer("Default", 0, 1), layer("Reference", 1, 2),
        layer("Backscatter", 3, 2), layer("Design", 4, 2) });
}

class GridLayerSelectionWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override { registerImageIcons(); }
};

} // namespace

TEST_F(GridLayerSelectionWidgetTest, StandardFaceIsAListOfAttributes)
{
    GridLayerSelectionWidget widget;
    widget.setGridLayers(GridLayerDefinitionList::threeLayerList(), 1, -1, -1);
    EXPECT_TRUE(widget.isStandardFace());
    QSignalSpy spy(&widget, &GridLayerSelectionWidget::selectionChanged);
    widget.setCurrentIndex(widget.findData(4)); // Span
    ASSERT_EQ(1, spy.count());
    EXPECT_EQ((QList<QVariant> { -1, -1, 4, 2 }), spy.front());
    EXPECT_TRUE(widget.containsAttribute(4));
    widget.setCurrentIndex(widget.findData(10)); // Diff Mean: Default against Reference
    const GridLayerPopup::Selection selection = widget.currentSelection();
    EXPECT_EQ(10, selection.attribute);
    EXPECT_EQ(0, selection.layer);
    EXPECT_EQ(2, selection.reference);
    widget.insertActiveViewItem(6);
    EXPECT_EQ(QStringLiteral("<Active Chart View Attribute>"), widget.itemText(0));
    EXPECT_TRUE(widget.itemData(0, Qt::UserRole + 1).toBool());
}

TEST_F(GridLayerSelectionWidgetTest, LayerFaceShowsLayerAndAttribute)
{
    GridLayerSelectionWidget widget;
    widget.setGridLayers(ownLayers(), 2, 0, -1);
    EXPECT_FALSE(widget.isStandardFace());
    EXPECT_FALSE(widget.containsAttribute(2));
    EXPECT_EQ(QStringLiteral("Default [Min]"), widget.displayText());

    QSignalSpy spy(&widget, &GridLayerSelectionWidget::selectionChanged);
    GridLayerPopup *popup = widget.popup();
    popup->attributeBox()->setCurrentIndex(popup->attributeBox()->findData(10));
    EXPECT_TRUE(popup->combiBox()->isEnabled());
    for (int i = 0; i < popup->combiBox()->count(); ++i) {
        EXPECT_NE(0, popup->combiBox()->itemData(i).toInt());
    }
    EXPECT_EQ(QStringLiteral("Default - Reference"), widget.displayText());
    popup->combiBox()->setCurrentIndex(popup->combiBox()->findData(3));
    EXPECT_EQ(QStringLiteral("Default - Design"), widget.displayText());
    ASSERT_GE(spy.count(), 2);
    EXPECT_EQ(4, spy.back().at(3).toInt());

    // Mean on the intensity layer is its intensity.
    widget.setSelection(1, 2, -1);
    popup->reselect(GridLayerSelectionWidget::ReasonLayer);
    EXPECT_EQ(12, spy.back().at(2).toInt());
    EXPECT_EQ(2, spy.back().at(0).toInt());

    widget.resize(180, 28);
    widget.setSelection(2, 0, -1);
    widget.show();
    QCoreApplication::processEvents();
    widget.grab().save(QDir::temp().filePath(QStringLiteral("GridLayerSelectionWidget.png")));
    widget.setSelection(10, 0, 1);
    popup->show();
    QCoreApplication::processEvents();
    popup->grab().save(QDir::temp().filePath(QStringLiteral("GridLayerPopup.png")));
    popup->hide();
}

TEST_F(GridLayerSelectionWidgetTest, PopupStaysOnTheDesktop)
{
    GridLayerSelectionWidget widget;
    widget.setGridLayers(ownLayers(), 1, 0, -1);
    widget.move(0, 0);
    widget.resize(200, 24);
    const QSize hint = widget.popup()->sizeHint();
    // A desktop narrower than the popup's right edge: it ends at the desktop width.
    const QRect desktop(0, 0, hint.width() + 10, 2000);
    widget.move(50, 0);
    const QPoint at = widget.popupPosition(desktop);
    EXPECT_EQ(desktop.width() - hint.width(), at.x());
}

TEST_F(GridLayerSelectionWidgetTest, UnknownLayerGivesLayerZeroAndMean)
{
    GridLayerSelectionWidget widget;
    const GridLayerPopup::Selection selection = widget.currentSelection();
    EXPECT_EQ(0, selection.layer);
    EXPECT_EQ(1, selection.attribute);
}
