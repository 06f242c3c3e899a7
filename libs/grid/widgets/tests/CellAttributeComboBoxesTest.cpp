#include "grid/GridLayerDefinition.h"
#include "grid/widgets/CellAttributeComboBoxes.h"
#include "grid/widgets/ImageIcons.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>

using namespace Tvl::Grid;

namespace {

// Item texts, a separator as "-".
QStringList items(const QComboBox &box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i) {
        const bool separator = box.itemData(i, Qt::AccessibleDescriptionRole).toString() == "separator";
        texts << (separator ? QStringLiteral("-") : box.itemText(i));
    }
    return texts;
}

GridLayerDefinition layer(const QString &name, int kind, int cellKind)
{
    GridLayerDefinition d;
    d.name = name;
    d.layerKind = kind;
    d.cellKind = cellKind;
    return d;
}

class IconsTest : public ::testing::Test
{
protected:
    void SetUp() override { registerImageIcons(); }
};

} // namespace

TEST_F(IconsTest, Registry)
{
    EXPECT_EQ(imageIdOfFileName("Sigma.png"), 58);
    EXPECT_EQ(imageIdOfFileName("None.png"), 0);
    EXPECT_EQ(imageFileName(1), "arrow-up-2.png");
    EXPECT_EQ(imageFileName(64), "Anchor.png");
    EXPECT_TRUE(imageFileName(65).isEmpty());
    EXPECT_TRUE(layerKindIcon(0).isNull());
    EXPECT_TRUE(layerKindIcon(65).isNull());
    EXPECT_FALSE(layerKindIcon(14).isNull());
    EXPECT_FALSE(layerKindPixmap(58).isNull());
    EXPECT_TRUE(layerKindPixmapByName("None.png").isNull());
    EXPECT_FALSE(layerKindIconByName("Anchor.png").isNull());

    initImageIcons();
    EXPECT_EQ(imageIdOfFileName("Sigma.png"), 58);
    EXPECT_EQ(imageIdOfFileName("Anchor.png"), 64);

    registerGridWidgetResources();
    EXPECT_TRUE(QFile::exists(":/Resources/WindowsExplorer.png"));
}

TEST_F(IconsTest, AttributeBoxWithoutOptions)
{
    QComboBox box;
    EXPECT_FALSE(fillAttributeComboBox(&box, false, false, false, false));
    EXPECT_EQ(items(box), QStringList({"Maximum", "Mean", "Minimum", "-", "Span", "95% Confidence",
                              "Hit Count", "Reject Count"}));
    EXPECT_EQ(box.currentText(), "Mean");
    EXPECT_EQ(box.maxVisibleItems(), 25);
    EXPECT_FALSE(box.itemIcon(0).isNull());
}

TEST_F(IconsTest, AttributeBoxWithEverything)
{
    QComboBox box;
    fillAttributeComboBox(&box, true, true, true, true);
    EXPECT_EQ(items(box), QStringList({"Maximum", "Mean", "Minimum", "-", "Span", "95% Confidence",
                              "Corrected 95% Conf.", "Hit Count", "Reject Count", "Survey Accuracy",
                              "Intensity", "-", "Reference", "Diff Shallowest", "Diff Mean",
                              "Diff Deepest"}));
    box.setCurrentIndex(box.findData(10));
    QSignalSpy spy(&box, SIGNAL(currentIndexChanged(int)));
    EXPECT_FALSE(fillAttributeComboBox(&box, true, false, false, false));
    EXPECT_EQ(box.currentData().toInt(), 10);
    EXPECT_TRUE(fillAttributeComboBox(&box, false, false, false, false));
    EXPECT_EQ(box.currentText(), "Mean");
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(IconsTest, LayerAttributesByCellKind)
{
    QComboBox box;
    GridLayerDefinitionList minMax({layer("A", 0, 5)});
    EXPECT_TRUE(fillLayerAttributeComboBox(&box, minMax, 0));
    EXPECT_EQ(items(box), QStringList({"Maximum", "Minimum", "Hit Count"}));
    EXPECT_EQ(box.currentIndex(), -1);

    GridLayerDefinitionList twoLayers({layer("A", 0, 1), layer("B", 4, 2)});
    fillLayerAttributeComboBox(&box, twoLayers, 1);
    EXPECT_EQ(items(box), QStringList({"Mean", "Hit Count", "-", "Diff Mean"}));
    fillLayerAttributeComboBox(&box, twoLayers, -4);
    EXPECT_EQ(items(box), QStringList({"Maximum", "Mean", "Minimum", "-", "Span", "Hit Count",
                              "95% Confidence", "Reject Count", "-", "Diff Shallowest", "Diff Mean",
                              "Diff Deepest"}));
    EXPECT_FALSE(fillLayerAttributeComboBox(&box, twoLayers, 2));
    EXPECT_EQ(box.count(), 12);

    GridLayerDefinitionList light({layer("L", 0, 3)});
    fillLayerAttributeComboBox(&box, light, 0);
    EXPECT_EQ(items(box), QStringList({"Mean", "Hit Count", "95% Confidence"}));
}

TEST_F(IconsTest, StandardLayersUseTheFullList)
{
    QComboBox box;
    fillLayerAttributeComboBox(&box, GridLayerDefinitionList::threeLayerList(), 0);
    EXPECT_EQ(items(box), QStringList({"Maximum", "Mean", "Minimum", "-", "Span", "95% Confidence",
                              "Hit Count", "Reject Count", "Intensity", "-", "Reference",
                              "Diff Shallowest", "Diff Mean", "Diff Deepest"}));
}

TEST(CellSizeComboBoxTest, SelectsOrShowsTheSize)
{
    QComboBox box;
    fillCellSizeComboBox(&box, 0.3);
    EXPECT_TRUE(box.isEditable());
    EXPECT_EQ(box.count(), 16);
    EXPECT_EQ(box.currentText(), "0.30");
    fillCellSizeComboBox(&box, 2.5);
    EXPECT_EQ(box.currentText(), "2.50");
    EXPECT_EQ(box.currentData().toDouble(), 2.5);

    fillCellSizeComboBoxWithFirstItem(&box, "<Same As Project>", 0.0);
    EXPECT_EQ(box.count(), 17);
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(box.currentText(), "<Same As Project>");
}

TEST(GridResourcesTest, StartUpStepRegistersTheLayerIconsAndTheWidgetImages)
{
    registerGridResources();
    EXPECT_FALSE(layerKindIcon(1).isNull());
    EXPECT_FALSE(layerKindIconByName("Anchor.png").isNull());
    EXPECT_TRUE(QFile::exists(":/Resources/help-about-3.png"));
    EXPECT_TRUE(QFile::exists(":/Resources/WindowsExplorer.png"));
}
