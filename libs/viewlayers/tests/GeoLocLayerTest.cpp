/*
 * Checks how a layer turns a shared collection of geolocators into the curves, labels and anchor
 * lines of its own plot. The tests fill the collection under its lock and then call refresh, which
 * rebuilds the objects, or updateState, which edits the existing ones. Sizes given in millimetres
 * become pixels through the view port's pixels per metre. Clicks go the other way, from a mouse
 * position back to the geolocator and on to the host's override.
 */
#include "viewlayers/GeoLocLayer.h"

#include "planning/geolocators/GLCollectionWrapper.h"
#include "planning/geolocators/GeoLocCollection.h"
#include "view/View2DNew.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

using Tvl::GL::GeoLocator;
using Tvl::GL::GLCollectionWrapper;
using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;
using Tvl::View::View2DNew;
using Tvl::ViewLayers::GeoLocLayer;

namespace {

// A host's layer: hands over the collection and records clicks.
class HostGeoLocLayer : public GeoLocLayer
{
public:
    // The wrapper is handed over as a plain pointer, so it has to outlive the layer's use of it.
    explicit HostGeoLocLayer(GLCollectionWrapper *wrapper) { setCollectionWrapper(wrapper); }
    // Stands in for the host's reaction: it keeps the ids in the order of the clicks and reports
    // the click as handled.
    bool geoLocatorClicked(GeoLocator g) override
    {
        clicked.append(g.id());
        return true;
    }
    // Opens the layer's inner plot to the tests, which inspect its objects directly.
    QCustomPlot &ownPlot() { return m_plot; }
    QVector<int> clicked;
};

GeoLocator pointAt(int id, double x, double y, const QString &text)
{
    GeoLocator g(text, 0, Point3D(x, y, 0.0));
    g.setId(id);
    // Set explicitly, so a test that wants a selected geolocator has to say so.
    g.setSelected(false);
    return g;
}

GeoLocator lineThrough(int id, std::initializer_list<Point3D> points, const QString &text)
{
    // The point at the origin is only a start; setVertices below replaces it with the whole line.
    GeoLocator g = pointAt(id, 0, 0, text);
    PolyLine3D line;
    for (const Point3D &p : points)
        line.addPoint(p);
    g.setVertices(line);
    return g;
}

// Replaces the whole content under one lock. The layer is not refreshed here, so callers follow up
// with show, refresh or updateState.
void fill(GLCollectionWrapper &wrapper, const std::vector<GeoLocator> &items)
{
    Tvl::GL::GeoLocCollection *collection = wrapper.lockCollection(false);
    collection->clear();
    for (const GeoLocator &g : items)
        collection->add(g);
    wrapper.unlockQuietly();
}

int idOf(const QObject *object)
{
    // Each drawn object carries the id of its geolocator as a dynamic property; an object without
    // it would read as 0.
    return object->property("GL_ID").toInt();
}

// Ids in the order in which the curves were added to the plot.
QVector<int> curveIds(QCustomPlot &plot)
{
    QVector<int> ids;
    for (int i = 0; i < plot.plottableCount(); ++i)
        ids.append(idOf(plot.plottable(i)));
    return ids;
}

// The 300 x 300 view shows 0..300 m both ways at 1 m a pixel.
class GeoLocLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plot.resize(300, 300);
        layer = new HostGeoLocLayer(&wrapper);
        plot.addLayer(layer);
    }

    QImage show(const QString &name)
    {
        plot.setView(Point3D(150, 150, 0), 300, 300, 0);
        // The view is set first, so the icons and labels are built with the pixels per metre of
        // the view that is grabbed.
        layer->refresh();
        plot.replot(true);
        const QImage image = plot.grab().toImage();
        if (qEnvironmentVariableIsSet("TVL_SCREENSHOT_DIR"))
            image.save(qEnvironmentVariable("TVL_SCREENSHOT_DIR") + "/" + name + ".png");
        return image;
    }

    QCustomPlot &ownPlot() const { return layer->ownPlot(); }

    // Filters the plot's items by type and keeps their order, so labels and anchors with the same
    // index belong to the same geolocator.
    template <typename T> QVector<T *> items() const
    {
        QVector<T *> found;
        for (int i = 0; i < ownPlot().itemCount(); ++i)
            if (auto *item = qobject_cast<T *>(ownPlot().item(i)))
                found.append(item);
        return found;
    }

    // Declared before plot and therefore destroyed after it, so the collection is still there
    // while the view goes down.
    GLCollectionWrapper wrapper;
    View2DNew plot;
    HostGeoLocLayer *layer = nullptr;
};

} // namespace

TEST(GeoLocLayerSizesTest, MillimetresOnTheScreenInPixels)
{
    // 4 mm at 4000 pixels a metre are 16 pixels; a selected icon is drawn larger.
    EXPECT_EQ(GeoLocLayer::iconPixels(4000, 4.0), 16);
    EXPECT_EQ(GeoLocLayer::selectedIconPixels(4000, 4.0), 19);
    EXPECT_EQ(GeoLocLayer::labelPixels(4000, 3.0), 12);
    // 3 mm at 3950 pixels a metre are 11.85 pixels: the size is cut down, not rounded.
    EXPECT_EQ(GeoLocLayer::labelPixels(3950, 3.0), 11);
}

TEST(GeoLocLayerSettingsTest, RecordAndPartialSettings)
{
    GeoLocLayer layer;
    EXPECT_EQ(layer.layerSettings().Type, 4);
    EXPECT_TRUE(layer.layerSettings().Visible);
    EXPECT_TRUE(layer.layerSettings().ReadOnly);
    EXPECT_TRUE(layer.layerSettings().properties.isEmpty());
    const QVariantMap defaults { { "MaxShowCount", 2000 }, { "ShowLabels", true },
        { "TextHeight", 3.0 }, { "IconHeight", 4.0 } };
    EXPECT_EQ(layer.settings(), defaults);
    // A partial map is allowed here: the keys it lacks keep their values.
    layer.applySettings({ { "ShowLabels", false } });
    QVariantMap expected = defaults;
    expected["ShowLabels"] = false;
    EXPECT_EQ(layer.settings(), expected);
}

TEST(GeoLocLayerSettingsTest, WithoutCollectionTheLayerIsInert)
{
    GeoLocLayer layer;
    layer.refresh();
    EXPECT_EQ(layer.plot().plottableCount(), 0);
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    // With no collection there is nothing to draw, and render reports that with false.
    EXPECT_FALSE(layer.render(Tvl::Util::ViewPortInfo(), &painter, nullptr));
}

TEST_F(GeoLocLayerTest, PointsAreIconsAndOtherShapesLinesWithDiscs)
{
    GeoLocator selected = pointAt(3, 200, 200, "Buoy");
    selected.setSelected(true);
    // A geolocator without vertices still gets a curve, a label and an anchor, so the indexes
    // below match the order of the list. Its curve has the disc style, because only a single
    // vertex makes an icon.
    GeoLocator empty = pointAt(4, 0, 0, "Nothing");
    empty.setVertices(PolyLine3D());
    fill(wrapper,
        { pointAt(1, 100, 100, "Wreck"),
            lineThrough(
                2, { Point3D(50, 250, 0), Point3D(250, 250, 0), Point3D(250, 150, 0) }, "Cable"),
            selected, empty });
    show("geolocators");
    ASSERT_EQ(ownPlot().plottableCount(), 4);
    const auto shape = [&](int i) {
        return qobject_cast<QCPCurve *>(ownPlot().plottable(i))->scatterStyle().shape();
    };
    EXPECT_EQ(shape(0), QCPScatterStyle::ssPixmap);
    EXPECT_EQ(shape(1), QCPScatterStyle::ssDisc);
    EXPECT_EQ(shape(2), QCPScatterStyle::ssPixmap);
    EXPECT_EQ(shape(3), QCPScatterStyle::ssDisc);
    // Computed from the live view port, since the pixels per metre depend on the screen the test
    // runs on.
    const int icon = GeoLocLayer::iconPixels(layer->viewPort().pixelsPerMeter(), 4.0);
    const int big = GeoLocLayer::selectedIconPixels(layer->viewPort().pixelsPerMeter(), 4.0);
    EXPECT_EQ(layer->icon().size(), QSize(icon, icon));
    EXPECT_EQ(layer->selectedIcon().size(), QSize(big, big));
    const auto *curve = qobject_cast<QCPCurve *>(ownPlot().plottable(2));
    EXPECT_TRUE(curve->selected());
    EXPECT_EQ(curve->scatterStyle().pixmap().size(), QSize(big, big));
    EXPECT_EQ(curve->name(), "Buoy");

    const QVector<QCPItemText *> labels = items<QCPItemText>();
    const QVector<QCPItemLine *> anchors = items<QCPItemLine>();
    ASSERT_EQ(labels.size(), 4);
    ASSERT_EQ(anchors.size(), 4);
    EXPECT_EQ(labels[0]->text(), "Wreck");
    EXPECT_EQ(labels[0]->font().pixelSize(),
        GeoLocLayer::labelPixels(layer->viewPort().pixelsPerMeter(), 3.0));
    EXPECT_EQ(labels[0]->brush().color(), QColor(Qt::white));
    EXPECT_EQ(labels[2]->brush().color(), QColor(178, 218, 255));
    EXPECT_EQ(labels[2]->pen().width(), 2);
    // The anchor rises from the first vertex: two thirds of the icon for a point, one for a line.
    EXPECT_EQ(anchors[0]->start->coords(), QPointF(0, -(icon / 3) * 2));
    // The start is an offset in pixels, negative upwards, while the end is in world coordinates.
    // The division cuts first: an icon of 16 gives 5 for a line, and 10 for a point.
    EXPECT_EQ(anchors[1]->start->coords(), QPointF(0, -(icon / 3)));
    EXPECT_EQ(anchors[1]->end->coords(), QPointF(50, 250));

    // Without labels only the curves are left.
    layer->applySettings({ { "ShowLabels", false } });
    layer->refresh();
    EXPECT_EQ(ownPlot().itemCount(), 0);
    EXPECT_EQ(ownPlot().plottableCount(), 4);
}

TEST_F(GeoLocLayerTest, AtMostMaxShowCountAreDrawnAndHiddenOnesFirstLeftOut)
{
    std::vector<GeoLocator> many;
    for (int i = 1; i <= 2500; ++i) {
        GeoLocator g = pointAt(i, i % 300, i / 10, QString::number(i));
        // Ten geolocators are hidden, all among the first 1000, so leaving them out shifts what
        // fits below the limit.
        g.setVisible(i % 100 != 5 || i > 1000); // 5, 105, ..., 905 hidden
        many.push_back(g);
    }
    fill(wrapper, many);
    layer->applySettings({ { "ShowLabels", false } });
    layer->refresh();
    const QVector<int> ids = curveIds(ownPlot());
    ASSERT_EQ(ids.size(), 2000);
    // Number 5 is hidden and left out, so number 6 moves up to index 4. With ten left out, the
    // 2000th drawn is number 2010.
    EXPECT_EQ(ids[4], 6);
    EXPECT_EQ(ids.last(), 2010);

    // 1500 lie below the limit of 2000, so the hidden ones get curves too, only invisible: index 4
    // is number 5 again.
    many.resize(1500);
    fill(wrapper, many);
    layer->refresh();
    ASSERT_EQ(ownPlot().plottableCount(), 1500);
    EXPECT_FALSE(ownPlot().plottable(4)->visible());
    EXPECT_TRUE(ownPlot().plottable(5)->visible());
}

TEST_F(GeoLocLayerTest, ALeftClickReachesTheVisibleGeoLocator)
{
    GeoLocator hidden = pointAt(2, 200, 200, "Hidden");
    hidden.setVisible(false);
    fill(wrapper, { pointAt(1, 100, 100, "Wreck"), hidden });
    show("geolocator-click");
    // World (100, 100) is pixel (100, 200) of the north-up view.
    const QPoint wreck = plot.coordToPixel(QPointF(100, 100)).toPoint();
    QMouseEvent right(
        QEvent::MouseButtonPress, wreck, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    // Events are created accepted. Ignoring this one first makes the flag show what the layer
    // itself did with it.
    right.ignore();
    layer->mousePressEvent(&right);
    EXPECT_TRUE(layer->clicked.isEmpty());
    EXPECT_FALSE(right.isAccepted());

    QMouseEvent left(
        QEvent::MouseButtonPress, wreck, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    left.ignore();
    layer->mousePressEvent(&left);
    EXPECT_EQ(layer->clicked, QVector<int> { 1 });
    EXPECT_TRUE(left.isAccepted());

    // The hidden geolocator lies exactly under this click, so the count staying at 1 shows that
    // visibility is taken into account.
    const QPoint away = plot.coordToPixel(QPointF(200, 200)).toPoint();
    QMouseEvent onHidden(
        QEvent::MouseButtonPress, away, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    layer->mousePressEvent(&onHidden);
    EXPECT_EQ(layer->clicked.size(), 1);
}

TEST_F(GeoLocLayerTest, UpdateStateEditsTheObjectsInPlace)
{
    fill(wrapper,
        { pointAt(1, 100, 100, "Wreck"),
            lineThrough(2, { Point3D(10, 10, 0), Point3D(90, 20, 0) }, "Cable") });
    show("geolocator-state-before");
    // Kept to compare the address afterwards: a rebuild would have put another curve in its place.
    const QCPAbstractPlottable *point = ownPlot().plottable(0);
    {
        // The block keeps the lock short; it is released before updateState reads the collection.
        Tvl::GL::GeoLocCollection *collection = wrapper.lockCollection(false);
        collection->findById(1)->setSelected(true);
        collection->findById(2)->setVisible(false);
        wrapper.unlockQuietly();
    }
    layer->updateState();
    EXPECT_EQ(ownPlot().plottable(0), point);
    EXPECT_TRUE(point->selected());
    const int big = GeoLocLayer::selectedIconPixels(layer->viewPort().pixelsPerMeter(), 4.0);
    // Selecting a point also exchanges its pixmap for the larger icon, and the label takes the
    // selection colour.
    EXPECT_EQ(qobject_cast<const QCPCurve *>(point)->scatterStyle().pixmap().height(), big);
    EXPECT_FALSE(ownPlot().plottable(1)->visible());
    const QVector<QCPItemText *> labels = items<QCPItemText>();
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0]->brush().color(), QColor(178, 218, 255));
    EXPECT_FALSE(labels[1]->visible());
    // Hiding a geolocator has to reach its curve, label and anchor alike, so only the anchor of
    // number 1 stays visible.
    for (QCPItemLine *anchor : items<QCPItemLine>())
        EXPECT_EQ(anchor->visible(), idOf(anchor) == 1);
    show("geolocator-state-after");
}
