#include "RenderTestSupport.h"

#include "data/results/PingBeam.h"
#include "grid/view/ViewProperties.h"
#include "math/OrientedBox2D.h"
#include "view/GlobalPointVisibility.h"
#include "view/colormaps/ColorMapCollection.h"
#include "view3d/colors/ColorTable.h"
#include "view3d/points/PointsWrapper.h"
#include "view3d/view/StyleRubberBandPickTvl.h"
#include "view3d/view/Widget3DView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace Tvl::VTKWidgets;
using Tvl::Math::Point3D;

namespace {

// A 7 x 7 grid of soundings 10 m apart around (1000, 2000), sloping down to the east.
Tvl::Data::FootprintCollection_t gridFootprints()
{
    Tvl::Data::FootprintCollection_t beams;
    for (int j = 0; j < 7; ++j) {
        for (int i = 0; i < 7; ++i) {
            Tvl::Data::PingBeam beam;
            beam.easting = 970.0 + 10.0 * i;
            beam.northing = 1970.0 + 10.0 * j;
            beam.height = -20.0 - i;
            beams.push_back(beam);
        }
    }
    return beams;
}

void waitFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

class Widget3DViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        view = std::make_unique<Widget3DView>();
        view->resize(640, 480);
        view->show();
        QVERIFY_EXPOSED();
        waitFor(100);
    }

    void QVERIFY_EXPOSED()
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    void showGrid(double verticalScale, const Point3D &origin)
    {
        View3DProperties props = view->GetViewProperties();
        props.VerticalScale = verticalScale;
        view->SetViewProperties(props);
        beams = gridFootprints();
        Tvl::Data::FootprintPCollection_t pointers;
        for (const auto &beam : beams)
            pointers.push_back(&beam);
        const Tvl::Math::OrientedBox2D area(Point3D(1000.0, 2000.0), 100.0, 100.0, 0.0);
        view->SetFootPrints(&area, origin, pointers, false);
        waitFor(50);
    }

    // Widget position of a scene point, through VTK's own world-to-display conversion.
    QPoint widgetPosition(const Point3D &scene)
    {
        vtkRenderer *renderer = view->renderer();
        renderer->SetWorldPoint(
            scene.x, scene.y, scene.z * view->GetViewProperties().VerticalScale, 1.0);
        renderer->WorldToDisplay();
        const double *d = renderer->GetDisplayPoint();
        const int height = view->sceneWidget()->height();
        return QPoint(int(std::lround(d[0])), height - 1 - int(std::lround(d[1])));
    }

    void sendMouse(QEvent::Type type, const QPoint &pos, Qt::MouseButton button,
        Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, pos, view->sceneWidget()->mapToGlobal(pos), button, buttons,
            Qt::NoModifier);
        QApplication::sendEvent(view->sceneWidget(), &event);
    }

    // A right-button drag along the path, ten moves per leg, released at its end.
    void drag(const std::vector<QPoint> &path)
    {
        sendMouse(QEvent::MouseButtonPress, path.front(), Qt::RightButton, Qt::RightButton);
        for (std::size_t k = 0; k + 1 < path.size(); ++k) {
            for (int s = 1; s <= 10; ++s)
                sendMouse(QEvent::MouseMove, path[k] + (path[k + 1] - path[k]) * s / 10,
                    Qt::NoButton, Qt::RightButton);
        }
        sendMouse(QEvent::MouseButtonRelease, path.back(), Qt::RightButton, Qt::NoButton);
        waitFor(50);
    }

    std::unique_ptr<Widget3DView> view;
    Tvl::Data::FootprintCollection_t beams;
};

} // namespace

TEST_F(Widget3DViewTest, CameraRoundTripWithOriginAndScale)
{
    showGrid(3.0, Point3D(1000.0, 2000.0, 5.0));
    vtkCamera *camera = view->renderer()->GetActiveCamera();
    camera->SetPosition(12.0, -250.0, 300.0);
    camera->SetFocalPoint(3.0, 4.0, -60.0);
    camera->SetViewUp(0.0, 0.6, 0.8);
    double before[3][3];
    camera->GetPosition(before[0]);
    camera->GetFocalPoint(before[1]);
    camera->GetViewUp(before[2]);
    const View3DCamera world = view->GetCamera();
    EXPECT_DOUBLE_EQ(world.position.x, 1012.0);
    EXPECT_DOUBLE_EQ(world.position.z, 300.0 / 3.0 + 5.0);
    view->SetCamera(world);
    double after[3][3];
    camera->GetPosition(after[0]);
    camera->GetFocalPoint(after[1]);
    camera->GetViewUp(after[2]);
    for (int v = 0; v < 3; ++v)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(after[v][k], before[v][k], 1e-9) << v << " " << k;
}

TEST_F(Widget3DViewTest, ZoomAllFramesFromTheSouth)
{
    showGrid(2.0, Point3D(1000.0, 2000.0, 0.0));
    view->ZoomAll();
    // Scene extent 60 x 60 x 6 m, z doubled; the centroid is (0, 0, -23).
    const double extent = std::sqrt(60.0 * 60.0 + 60.0 * 60.0 + 12.0 * 12.0);
    const double d = extent / std::sin(15.0); // the view angle's half, taken as radians
    EXPECT_NEAR(d, extent / 0.6503, extent * 1e-4);
    vtkCamera *camera = view->renderer()->GetActiveCamera();
    double p[3];
    double f[3];
    camera->GetPosition(p);
    camera->GetFocalPoint(f);
    EXPECT_NEAR(f[0], 0.0, 1e-9);
    EXPECT_NEAR(f[2], -46.0, 1e-9);
    EXPECT_NEAR(p[0], 0.0, 1e-9);
    EXPECT_NEAR(p[1], -d, 1e-9);
    EXPECT_NEAR(p[2], -46.0 + d, 1e-9);
}

TEST_F(Widget3DViewTest, HoverPickReportsTheFirstFootprintToo)
{
    showGrid(1.0, Point3D(1000.0, 2000.0, 0.0));
    view->ZoomAll();
    view->SetMouseMoveTimeOut(20);
    QSignalSpy picked(view.get(), &Widget3DView::OnPointPicked);
    for (int index : {0, 24, 48}) {
        picked.clear();
        const Point3D p = view->pointStore().pointAt(index);
        sendMouse(QEvent::MouseMove, widgetPosition(p), Qt::NoButton, Qt::NoButton);
        waitFor(120);
        ASSERT_FALSE(picked.isEmpty());
        EXPECT_EQ(picked.last().at(0).toInt(), index);
    }
    // Far from every point: nothing.
    picked.clear();
    sendMouse(QEvent::MouseMove, QPoint(2, 2), Qt::NoButton, Qt::NoButton);
    waitFor(120);
    ASSERT_FALSE(picked.isEmpty());
    EXPECT_EQ(picked.last().at(0).toInt(), -1);
}

TEST_F(Widget3DViewTest, LassoSelectsExactlyTheVisiblePointsInside)
{
    // Rejected points are hidden and must not be selected.
    showGrid(1.0, Point3D(1000.0, 2000.0, 0.0));
    for (int index : {8, 16})
        beams[std::size_t(index)].flags = 0x01;
    Tvl::Data::FootprintPCollection_t pointers;
    for (const auto &beam : beams)
        pointers.push_back(&beam);
    view->SetFootPrintStatus(pointers);
    view->ZoomAll();
    view->SetEditMode(1);
    view->SetSelectionMode(Tvl::View::SelectionTool::eLasso);
    waitFor(50);

    // A triangle over the lower left part of the grid, in widget pixels.
    const QPoint a = widgetPosition(view->pointStore().pointAt(0)) + QPoint(-15, 15);
    const QPoint b = widgetPosition(view->pointStore().pointAt(4)) + QPoint(15, 15);
    const QPoint c = widgetPosition(view->pointStore().pointAt(28)) + QPoint(-15, -15);
    const QPolygon outline({a, b, c});
    std::set<int> expected;
    for (int i = 0; i < 49; ++i) {
        if (i == 8 || i == 16)
            continue;
        if (outline.containsPoint(widgetPosition(view->pointStore().pointAt(i)), Qt::OddEvenFill))
            expected.insert(i);
    }
    ASSERT_GT(expected.size(), 5u);

    QSignalSpy selected(view.get(), &Widget3DView::OnPointsSelected);
    drag({ a, b, c, a });
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), 1);
    const auto indices = selected.at(0).at(1).value<std::vector<int>>();
    EXPECT_EQ(std::set<int>(indices.begin(), indices.end()), expected);
}

// Lasso and rectangle at several vertical exaggerations and from two cameras: the points
// selected are those drawn inside the outline, found by projecting each point by hand.
TEST_F(Widget3DViewTest, SelectionFollowsTheDrawnPointsAtEveryExaggeration)
{
    enum Camera { ZoomAllCamera, TopDownCamera };
    for (const double scale : { 1.0, 3.0, 5.0 }) {
        for (const Camera camera : { ZoomAllCamera, TopDownCamera }) {
            for (const auto mode : { Tvl::View::SelectionTool::eLasso,
                     Tvl::View::SelectionTool::eRectangle }) {
                const bool lasso = mode == Tvl::View::SelectionTool::eLasso;
                SCOPED_TRACE(testing::Message() << "exaggeration " << scale << ", "
                                                << (camera == ZoomAllCamera ? "ZoomAll" : "top-down")
                                                << ", " << (lasso ? "lasso" : "rectangle"));
                showGrid(scale, Point3D(1000.0, 2000.0, 0.0));
                view->ZoomAll();
                vtkRenderer *renderer = view->renderer();
                if (camera == TopDownCamera) {
                    vtkCamera *active = renderer->GetActiveCamera();
                    active->SetFocalPoint(0.0, 0.0, -23.0 * scale);
                    active->SetPosition(0.0, 0.0, -23.0 * scale + 250.0);
                    active->SetViewUp(0.0, 1.0, 0.0);
                    renderer->ResetCameraClippingRange();
                }
                view->SetEditMode(1);
                view->SetSelectionMode(mode);
                view->renderWindow()->Render();
                waitFor(50);

                std::vector<QPointF> drawn;
                for (int i = 0; i < 49; ++i)
                    drawn.push_back(drawnPosition(renderer, view->pointStore().pointAt(i), scale));
                // A triangle with corners half a spacing off the grid points (index = column +
                // 7 x row) over the lower left, or a rectangle over the middle.
                const auto away = [&](int i, int j) { return drawn[i] + (drawn[i] - drawn[j]) / 2.0; };
                std::vector<QPoint> corners;
                if (lasso) {
                    for (const QPointF &c : { away(0, 8), away(5, 12), away(35, 36) })
                        corners.push_back(c.toPoint());
                } else {
                    // Around the middle point, the first size that holds 5 points or more and
                    // whose edges pass no point closer than 2 pixels.
                    const QPoint centre = drawn[24].toPoint();
                    for (int half = 30; half < 200 && corners.empty(); half += 3) {
                        const QRect r(centre - QPoint(half, half * 2 / 3), centre + QPoint(half, half * 2 / 3));
                        const QPolygonF box(QRectF(r.topLeft(), r.bottomRight()));
                        const auto inside = std::count_if(drawn.begin(), drawn.end(),
                            [&](const QPointF &p) { return box.containsPoint(p, Qt::OddEvenFill); });
                        if (inside >= 5
                            && std::all_of(drawn.begin(), drawn.end(),
                                [&](const QPointF &p) { return distanceToOutline(box, p) > 2.0; }))
                            corners = { r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft() };
                    }
                    ASSERT_FALSE(corners.empty());
                }
                QPolygonF outline;
                for (const QPoint &c : corners)
                    outline << QPointF(c);
                std::set<int> expected;
                for (int i = 0; i < 49; ++i) {
                    // No point so near the outline that a pixel decides it.
                    ASSERT_GT(distanceToOutline(outline, drawn[std::size_t(i)]), 1.5) << i;
                    if (outline.containsPoint(drawn[std::size_t(i)], Qt::OddEvenFill))
                        expected.insert(i);
                }
                ASSERT_GE(expected.size(), 5u);
                ASSERT_LE(expected.size(), 30u);

                QSignalSpy selected(view.get(), &Widget3DView::OnPointsSelected);
                // The lasso goes round its corners; the rectangle from one corner to the other.
                if (lasso)
                    drag({ corners[0], corners[1], corners[2], corners[0] });
                else
                    drag({ corners[0], corners[2] });
                ASSERT_EQ(selected.size(), 1);
                const auto indices = selected.at(0).at(1).value<std::vector<int>>();
                EXPECT_EQ(std::set<int>(indices.begin(), indices.end()), expected);
                EXPECT_EQ(indices.size(), expected.size());
            }
        }
    }
}

TEST_F(Widget3DViewTest, BackSpaceDropsTheOldestVertex)
{
    showGrid(1.0, Point3D(1000.0, 2000.0, 0.0));
    view->SetEditMode(2);
    view->SetSelectionMode(Tvl::View::SelectionTool::eLasso);
    auto *style = StyleRubberBandPickTvl::SafeDownCast(
        view->renderWindow()->GetInteractor()->GetInteractorStyle());
    ASSERT_NE(style, nullptr);
    sendMouse(QEvent::MouseButtonPress, QPoint(100, 100), Qt::RightButton, Qt::RightButton);
    sendMouse(QEvent::MouseMove, QPoint(200, 100), Qt::NoButton, Qt::RightButton);
    sendMouse(QEvent::MouseMove, QPoint(200, 200), Qt::NoButton, Qt::RightButton);
    ASSERT_TRUE(style->isSelecting());
    ASSERT_EQ(style->selectionOutline().points().size(), 3u);
    const int height = view->sceneWidget()->height();
    QTest::keyClick(view->sceneWidget(), Qt::Key_Backspace);
    const auto &points = style->selectionOutline().points();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_DOUBLE_EQ(points[0].x, 200.0);
    EXPECT_DOUBLE_EQ(points[0].y, height - 1 - 100.0);
    sendMouse(QEvent::MouseButtonRelease, QPoint(200, 200), Qt::RightButton, Qt::NoButton);
}

TEST_F(Widget3DViewTest, ScreenshotWithoutSlidersKeepsTheProperties)
{
    showGrid(3.0, Point3D(1000.0, 2000.0, 0.0));
    view->ZoomAll();
    const auto knobPixels = [](const QImage &image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
            {
                // The knob colour (48, 162, 255), also where shading darkened it.
                const QColor c = QColor::fromRgb(image.pixel(x, y));
                if (c.blue() < 100)
                    continue;
                const double r = c.red() / double(c.blue());
                const double g = c.green() / double(c.blue());
                n += std::abs(r - 48.0 / 255) < 0.03 && std::abs(g - 162.0 / 255) < 0.03 ? 1 : 0;
            }
        return n;
    };
    const View3DProperties before = view->GetViewProperties();
    const QImage withSliders = view->createScreenShot(false);
    ASSERT_FALSE(withSliders.isNull());
    withSliders.save(QStringLiteral("/tmp/tvl_view3d_with_sliders.png"));
    EXPECT_GT(knobPixels(withSliders), 0);
    const QImage image = view->createScreenShot(true);
    image.save(QStringLiteral("/tmp/tvl_view3d_screenshot.png"));
    EXPECT_EQ(knobPixels(image), 0);
    EXPECT_EQ(view->GetViewProperties(), before);
}

TEST_F(Widget3DViewTest, VerticalScaleLabelShowsADecimalBelowTwo)
{
    struct Case
    {
        double scale;
        const char *format;
    };
    for (const Case c : {Case {1.5, "%.1f"}, Case {1.99, "%.1f"}, Case {2.0, "%.0f"}, Case {7.0, "%.0f"}}) {
        View3DProperties props = view->GetViewProperties();
        props.VerticalScale = c.scale;
        view->SetViewProperties(props);
        EXPECT_EQ(view->verticalScaleLabelFormat(), QLatin1String(c.format)) << c.scale;
    }
}

TEST_F(Widget3DViewTest, LargeCloudsAreDrawnWithSizeOneWhileMoving)
{
    Tvl::Data::FootprintCollection_t many(100001);
    for (std::size_t i = 0; i < many.size(); ++i) {
        many[i].easting = double(i % 400);
        many[i].northing = double(i / 400);
        many[i].height = -10.0;
    }
    view->SetFootPrints(Point3D(0.0, 0.0, 0.0), many);
    vtkProperty *property = view->pointStore().pointsActor()->GetProperty();
    EXPECT_EQ(property->GetPointSize(), 3.0f);
    view->interactionStateChanged(false);
    EXPECT_EQ(property->GetPointSize(), 1.0f);
    view->interactionStateChanged(true);
    EXPECT_EQ(property->GetPointSize(), 1.0f);
    waitFor(400);
    EXPECT_EQ(property->GetPointSize(), 3.0f);
}

TEST_F(Widget3DViewTest, MeshShadingShowsTheTriangulatedSurface)
{
    showGrid(3.0, Point3D(1000.0, 2000.0, 0.0));
    View3DProperties props = view->GetViewProperties();
    props.ShadingMode = 1;
    view->SetViewProperties(props);
    view->ZoomAll();
    PointsWrapper &store = view->pointStore();
    EXPECT_TRUE(store.surfaceActor()->GetVisibility());
    store.surfaceMapper()->Update();
    // A 7 x 7 grid triangulates into 72 triangles.
    EXPECT_EQ(vtkPolyData::SafeDownCast(store.surfaceMapper()->GetInput())->GetNumberOfPolys(), 72);
    const QImage image = view->createScreenShot(true);
    image.save(QStringLiteral("/tmp/tvl_view3d_mesh.png"));
    // The surface covers the middle of the picture.
    EXPECT_NE(image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFF, 0u);
}
