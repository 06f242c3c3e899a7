#include "view/widgets/LayerSettingsManagerWidget.h"

#include "grid/Grid.h"
#include "grid/view/ViewProperties.h"
#include "view/LayerKindRegistry.h"
#include "view/View2DNew.h"
#include "view/colormaps/ColorMapCollection.h"
#include "viewlayers/FeatureLayer.h"
#include "viewlayers/GeoTiffLayer.h"
#include "viewlayers/GridViewLayer.h"
#include "viewlayers/tests/GridFixtures.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QMutex>
#include <QToolButton>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

using Tvl::Math::Point3D;
using Tvl::View::LayerSettings;
using Tvl::View::LayerSettingsList;
using Tvl::ViewLayers::LayerSettingsManagerWidget;
using namespace Tvl::ViewLayers::Testing;

namespace {

// What the owning dialog does with the list it takes back: each layer of the view takes the
// entry of its kind, and every layer hears of the grid's (the colour scale follows it).
void applyToView(Tvl::View::View2DNew &view, const LayerSettingsList &list)
{
    for (Tvl::View::TvlPlotLayer *layer : view.layers()) {
        const int index = list.indexOfType(layer->layerSettings().Type);
        if (index < 0)
            continue;
        layer->setLayerSettings(list.at(index));
        layer->applySettings(list.at(index).properties);
    }
    const int grid = list.indexOfType(Tvl::View::LayerKindGrid);
    for (Tvl::View::TvlPlotLayer *layer : view.layers()) {
        if (grid >= 0)
            layer->applyLayerSettings(list.at(grid));
    }
}

QColor at(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

} // namespace

TEST(LayerPanelEndToEnd, HideMoveAndRecolourThroughThePanel)
{
    // A 256 x 256 m plan view, one pixel a metre, over a flat grid of one sounding per cell.
    Tvl::Grid::Grid grid;
    placeOrigin(grid);
    fillCells(grid, 0, 0, 0, 128, 128, [](double, double) { return 0.0; });
    QMutex mutex { QMutex::Recursive };
    Tvl::View::View2DNew view;
    view.resize(256, 256);
    Tvl::Grid::ViewProperties properties;
    properties.colorMaps.setAll("Grayscale-Inverted", false, Qt::blue, Qt::red);
    auto *gridLayer = new Tvl::ViewLayers::GridViewLayer(&grid, &mutex);
    gridLayer->setViewProperties(&properties, nullptr);
    auto *features = new Tvl::ViewLayers::FeatureLayer;
    auto *geoTiff = new Tvl::ViewLayers::GeoTiffLayer;
    view.addLayer(gridLayer);
    view.addLayer(features);
    view.addLayer(geoTiff);
    view.setView(Point3D(128.0, 128.0, 0.0), 256.0, 256.0, 0.0);
    view.replot(true);
    const QImage before = view.grab().toImage();
    // The grid fills the south half of the view.
    EXPECT_EQ(at(before, 64, 192), QColor(191, 191, 191));

    LayerSettingsList list;
    for (Tvl::View::TvlPlotLayer *layer : view.layers())
        list.append(layer->getLayerSettings());
    ASSERT_EQ(list.count(), 3);

    Tvl::View::ColorMapCollection colorMaps;
    colorMaps.addBuiltInColorMaps();
    LayerSettingsManagerWidget panel;
    panel.showGridPage(true, true, false, true, false, false, true, &colorMaps);
    panel.setLayers(list);
    auto *rows = panel.findChild<QListWidget *>("listLayers");
    ASSERT_EQ(rows->count(), 3);
    EXPECT_EQ(rows->item(0)->text(), "GeoTiff [top]");
    EXPECT_EQ(rows->item(1)->text(), "Chart Features");
    EXPECT_EQ(rows->item(2)->text(), "Grid [bottom]");
    EXPECT_EQ(panel.currentRow(), 2);

    // Hide the GeoTIFF, give the grid Hit Count, lift the features to the top.
    rows->item(0)->setCheckState(Qt::Unchecked);
    auto *attribute = panel.findChild<QComboBox *>("cmbAttribute");
    attribute->setCurrentIndex(attribute->findData(6));
    panel.setCurrentRow(1);
    panel.findChild<QToolButton *>("butMoveUp")->click();
    EXPECT_EQ(rows->item(0)->text(), "Chart Features [top]");
    EXPECT_EQ(panel.currentRow(), 0);

    const LayerSettingsList edited = panel.layers();
    ASSERT_EQ(edited.count(), 3);
    EXPECT_EQ(edited.at(0).Type, 1);
    EXPECT_EQ(edited.at(1).Type, 2);
    EXPECT_FALSE(edited.at(1).Visible);
    EXPECT_EQ(edited.at(2).Type, 5);
    EXPECT_EQ(edited.at(0).properties.value("ActiveProperty").toInt(), 6);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(edited.at(i).ID, list.at(list.indexOfType(edited.at(i).Type)).ID);

    // Written and read back: the same list, in both stored forms.
    QVariantMap flat;
    edited.toVariantMap(flat);
    LayerSettingsList fromFlat;
    ASSERT_TRUE(fromFlat.fromVariantMap(flat));
    EXPECT_EQ(fromFlat, edited);
    QByteArray xml;
    {
        QXmlStreamWriter writer(&xml);
        writer.writeStartDocument();
        edited.writeXml(writer, "Layers");
        writer.writeEndDocument();
    }
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    LayerSettingsList fromXml;
    ASSERT_TRUE(fromXml.readXml(reader, "Layers"));
    EXPECT_EQ(fromXml, edited);

    // The view takes the list: one sounding a cell is low in the count range 0..50, so the grid
    // turns dark in the inverted grey scale, without shading.
    applyToView(view, fromXml);
    EXPECT_FALSE(geoTiff->isVisible());
    EXPECT_EQ(gridLayer->viewProperties().activeAttribute, 6);
    view.replot(true);
    const QImage after = view.grab().toImage();
    const QColor cell = at(after, 64, 192);
    EXPECT_LT(cell.red(), 20);
    EXPECT_EQ(cell.red(), cell.green());
    EXPECT_EQ(cell, at(after, 10, 250));
    EXPECT_EQ(at(after, 64, 64), QColor(160, 160, 164));
    // The colour scale now carries the grid's map, black at the bottom to white at the top.
    EXPECT_NE(before.copy(170, 64, 57, 128), after.copy(170, 64, 57, 128));
    const QByteArray dir = qgetenv("TVL_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        before.save(QDir(QString::fromLocal8Bit(dir)).filePath("EndToEndBefore.png"));
        after.save(QDir(QString::fromLocal8Bit(dir)).filePath("EndToEndAfter.png"));
    }
}
