/*
 * Fills a grid with known depths, lets the layer label it and reads the labels back from the
 * plot's text items. The provider supplies grid, display settings and colour maps, and counts the
 * locks taken around reading. Labels sit on a lattice whose odd rows are shifted by half a
 * spacing. They are made at once by refresh, or after a pause by updateViewPort alone, so the
 * tests that want labels immediately call both.
 */
#include "viewlayers/SoundingsLayer.h"

#include "GridFixtures.h"
#include "grid/view/ViewProperties.h"
#include "view/colormaps/ColorMapBuffer.h"
#include "view/colormaps/ColorMapCollection.h"
#include "viewlayers/ILayerDataProvider.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <set>

using Tvl::Math::Point3D;
using Tvl::Math::Rect2D;
using Tvl::Util::ViewPortInfo;
using Tvl::ViewLayers::SoundingsLayer;
using namespace Tvl::ViewLayers::Testing;

namespace {

// Hands out its own members by pointer and reference, so it must outlive any layer still using
// them. The counters show how often a layer has read the grid.
class Provider : public Tvl::ViewLayers::ILayerDataProvider
{
public:
    void lock() override { ++locks; }
    void unlock() override { ++unlocks; }
    Tvl::Grid::Grid *grid() override { return &theGrid; }
    Tvl::Grid::ViewProperties gridSettings() const override { return display; }
    const Tvl::View::ColorMapCollection &colorMaps() const override { return maps; }

    Tvl::Grid::Grid theGrid;
    Tvl::Grid::ViewProperties display;
    Tvl::View::ColorMapCollection maps;
    int locks = 0;
    int unlocks = 0;
};

struct Label
{
    double x;
    double y;
    QString text;
    QColor colour;
};

// Positions are plot coordinates, which here are world units. Items other than text are passed
// over.
std::vector<Label> labels(const SoundingsLayer &layer)
{
    std::vector<Label> out;
    for (int i = 0; i < layer.plot().itemCount(); ++i) {
        const auto *text = qobject_cast<QCPItemText *>(layer.plot().item(i));
        if (text)
            out.push_back({ text->position->coords().x(), text->position->coords().y(),
                text->text(), text->color() });
    }
    return out;
}

// Spacing of the lattice for the default select distance (5 hundredths of a metre of
// screen) on a view of 1 px per world unit.
double defaultSpacing()
{
    // Computed, not fixed, because it depends on the screen's pixels per metre. SetUp uses it to
    // scale the distance: were this 200 units for a distance of 5, it would pass 5 x 10 / 200 =
    // 0.25, and 0.25 / 5 x 200 gives the wanted 10.
    return ViewPortInfo(Rect2D(0, 100, 100, 0), QSize(100, 100)).pixelsPerMeter() * 0.05;
}

class SoundingsLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        placeOrigin(provider.theGrid);
        provider.maps.addBuiltInColorMaps();
        // Blue is the colour for values below the range and red for those above it; the colour map
        // test looks for both.
        provider.display.colorMaps.setAll("Rainbow", false, Qt::blue, Qt::red);
        provider.display.heightMin = 0.0;
        provider.display.heightMax = 100.0;
        layer.setDataProvider(&provider);
        // One spacing of 10 world units on a screen of 1 px a unit.
        layer.applySettings(
            { { "SelectMode", 10 }, { "SelectDistance", 5.0 * 10.0 / defaultSpacing() },
                { "GridCellAttribute", 1 }, { "InvertSign", true } });
    }

    // The view port comes first because the lattice is laid over it. refresh then makes the labels
    // without waiting for the view to rest.
    void showAndRefresh(const ViewPortInfo &vp)
    {
        layer.updateViewPort(vp);
        layer.refresh();
    }

    // Declared before the layer so that it is destroyed after it; the layer holds a pointer to it.
    Provider provider;
    SoundingsLayer layer;
};

} // namespace

TEST_F(SoundingsLayerTest, DefaultOptionsLabelMinus12Point3InBlack)
{
    // 12.34 becomes -12.3 through the inverted sign and one decimal.
    fillCells(provider.theGrid, 0, 0, 0, 128, 128, [](double, double) { return 12.34; });
    SoundingsLayer fresh;
    fresh.setDataProvider(&provider);
    EXPECT_EQ(fresh.layerSettings().Type, 9);
    EXPECT_TRUE(fresh.layerSettings().ReadOnly);
    EXPECT_EQ(fresh.settings().size(), 10);
    EXPECT_EQ(fresh.options().labelColor, QColor(Qt::black));
    EXPECT_EQ(fresh.options().labelDecimals, 1);
    EXPECT_TRUE(fresh.options().invertSign);
    // The fixture's layer differs from the defaults only in its spacing.
    showAndRefresh(ViewPortInfo(Rect2D(0, 128, 128, 0), QSize(128, 128)));
    const auto found = labels(layer);
    ASSERT_FALSE(found.empty());
    for (const Label &l : found) {
        EXPECT_EQ(l.text, "-12.3");
        EXPECT_EQ(l.colour, QColor(Qt::black));
    }
    // One refresh reads the whole grid under a single lock, and each lock is released. The other
    // layer shares this provider but is not refreshed, so it adds nothing to the count.
    EXPECT_EQ(provider.locks, 1);
    EXPECT_EQ(provider.unlocks, 1);
}

TEST_F(SoundingsLayerTest, OddRowsAreShiftedByHalfASpacingAndEmptyCellsSkipped)
{
    // Data only in the western half.
    fillCells(provider.theGrid, 0, 0, 0, 64, 128, [](double, double) { return 5.0; });
    showAndRefresh(ViewPortInfo(Rect2D(0, 128, 128, 0), QSize(128, 128)));
    std::set<double> evenX;
    std::set<double> oddX;
    for (const Label &l : labels(layer)) {
        EXPECT_LT(l.x, 64.0);
        // Rows are counted down from the top edge at y = 128, so y = 118 is row 1. Rounding
        // absorbs small errors in the position.
        const int row = static_cast<int>(std::lround((128.0 - l.y) / 10.0));
        (row % 2 == 0 ? evenX : oddX).insert(std::round(l.x * 1e6) / 1e6);
    }
    // The data ends at x = 64, so the last even point is 60, and the last odd one 55, as 65 is
    // already over empty cells.
    EXPECT_EQ(evenX, (std::set<double> { 0, 10, 20, 30, 40, 50, 60 }));
    EXPECT_EQ(oddX, (std::set<double> { 5, 15, 25, 35, 45, 55 }));
}

TEST_F(SoundingsLayerTest, PointsOutsideATurnedAreaAreSkipped)
{
    fillCells(provider.theGrid, 0, 0, 0, 128, 128, [](double, double) { return 5.0; });
    // A square of side 80 turned by 45 degrees reaches 40 x 1.414 = 56.6 from its centre, so its
    // bounding square spans about 7.4 to 120.6.
    const ViewPortInfo turned(Point3D(64, 64, 0), 80, 80, 45.0, QSize(80, 80));
    showAndRefresh(turned);
    const auto found = labels(layer);
    ASSERT_FALSE(found.empty());
    for (const Label &l : found)
        EXPECT_TRUE(turned.area().contains(l.x, l.y)) << l.x << "," << l.y;
    // The corners of the bounding square lie outside the turned square.
    const Rect2D r = turned.area().boundingRect();
    // This corner is some 55.6 units from the centre along both axes; the sum, 111, is far over
    // the 56.6 the turned square allows. Lattice points there have to be filtered out, not just
    // clipped to the bounding square.
    EXPECT_FALSE(turned.area().contains(r.left + 1, r.top - 1));
}

// Range 0..100 over the 1000-entry table: one step is 100/999.
TEST_F(SoundingsLayerTest, TransparentLabelColourTakesTheColourMap)
{
    layer.applySettings({ { "SelectMode", 10 }, { "SelectDistance", 5.0 * 10.0 / defaultSpacing() },
        { "GridCellAttribute", 1 }, { "InvertSign", true },
        { "LabelColor", QColor(Qt::transparent) } });
    const double step = 100.0 / 999.0;
    // Columns of cells: at the minimum, half a step below, two steps below, above the max.
    fillCells(provider.theGrid, 0, 0, 0, 10, 128, [](double, double) { return 0.0; });
    // Half a step below the minimum, about -0.05, still takes the table's first colour, while two
    // steps below, about -0.2, takes the colour for low values.
    fillCells(provider.theGrid, 0, 10, 0, 20, 128, [=](double, double) { return -0.5 * step; });
    fillCells(provider.theGrid, 0, 20, 0, 30, 128, [=](double, double) { return -2.0 * step; });
    fillCells(provider.theGrid, 0, 30, 0, 40, 128, [](double, double) { return 150.0; });
    showAndRefresh(ViewPortInfo(Rect2D(0, 128, 128, 0), QSize(128, 128)));

    // Built with the same map name and colours that SetUp chose, so its first entry is the
    // expected colour at the minimum.
    const auto table = provider.maps.colorMapByName("Rainbow").createBuffer(
        QColor(Qt::blue), QColor(Qt::red), false, -1);
    // Even rows have points at x = 10, 20 and 30, right on the border between two fills, so they
    // are left out. For x = 15 the distance to the nearest multiple of 10 is 5, which passes, and
    // the column is floor(1.5) = 1.
    std::map<int, QColor> byColumn;
    for (const Label &l : labels(layer))
        // Odd rows put their points mid-column: 5, 15, 25, 35.
        if (std::abs(l.x - 10.0 * std::round(l.x / 10.0)) > 4.0)
            byColumn[static_cast<int>(std::floor(l.x / 10.0))] = l.colour;
    EXPECT_EQ(byColumn.at(0), QColor::fromRgba(table->table[0]));
    EXPECT_EQ(byColumn.at(1), QColor::fromRgba(table->table[0]));
    EXPECT_EQ(byColumn.at(2), QColor(Qt::blue));
    // The colour follows the stored value, not the label: 150 is above the range, although the
    // inverted label reads as a negative number.
    EXPECT_EQ(byColumn.at(3), QColor(Qt::red));
}

TEST_F(SoundingsLayerTest, LabelsFollowOnlyAfterTheViewHasRested)
{
    fillCells(provider.theGrid, 0, 0, 0, 128, 128, [](double, double) { return 5.0; });
    QSignalSpy updates(&layer, qOverload<Rect2D>(&SoundingsLayer::HasUpdate));
    QElapsedTimer clock;
    clock.start();
    // Each view is shifted by one unit, so each is a real change. Events are processed in between
    // to give a timer the chance to fire too early.
    for (int i = 0; i < 5; ++i) {
        layer.updateViewPort(ViewPortInfo(Rect2D(i, 128, 128 + i, 0), QSize(128, 128)));
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_TRUE(layer.isRegenerationPending());
    // On a slow machine the pause may have passed within the loop, and labels would then be
    // legitimate, so these checks apply only to a quick run.
    if (clock.elapsed() < 450) {
        EXPECT_EQ(layer.plot().itemCount(), 0);
        EXPECT_EQ(updates.count(), 0);
    }
    EXPECT_TRUE(updates.wait(2000));
    // Five view changes lead to one update and one reading of the grid.
    EXPECT_EQ(updates.count(), 1);
    EXPECT_GT(layer.plot().itemCount(), 0);
    EXPECT_EQ(provider.locks, 1);
}

TEST_F(SoundingsLayerTest, WithoutAProviderNothingIsMade)
{
    SoundingsLayer lonely;
    // A plain base object is not an ILayerDataProvider and so offers no grid. The layer must then
    // stay empty through both the view change and the refresh.
    Tvl::View::ILayerDataProviderBase other;
    lonely.setDataProvider(&other);
    lonely.updateViewPort(ViewPortInfo(Rect2D(0, 128, 128, 0), QSize(128, 128)));
    lonely.refresh();
    EXPECT_EQ(lonely.plot().itemCount(), 0);
}
