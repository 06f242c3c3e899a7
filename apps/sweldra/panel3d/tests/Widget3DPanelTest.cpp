/*
 * Checks the 3-D panel from the outside: its tool bar, how it takes soundings and properties, the
 * signals it sends and the labels it makes. The fixture tests share a SetUp that shows a real
 * window and builds a small grid of soundings. They then drive the panel through its public slots
 * and actions and read the result from its view or from a QSignalSpy. Some checks first let the
 * event loop run. The label test calls a static function and needs no window.
 */
#include "RenderTestSupport.h"

#include "data/results/PingBeam.h"
#include "grid/view/ViewProperties.h"
#include "panel3d/Widget3DPanel.h"
#include "planning/geolocators/GLCollectionWrapper.h"
#include "util/InspectionArea.h"
#include "view/GlobalPointVisibility.h"
#include "view/colormaps/ColorMapCollection.h"
#include "view3d/colors/ColorTable.h"
#include "view3d/points/PointsWrapper.h"
#include "view3d/view/Widget3DView.h"
#include "viewsettings/GlobalColorProperties.h"
#include "widgets/buttons/ToggleToolButton.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include <vtkRenderer.h>

#include <cmath>

using Tvl::Math::Point3D;

namespace {

// Runs the event loop for at least ms milliseconds, so paint, timer and queued events are
// delivered while the test waits; a plain sleep would hold them back. The 10 ms limit per pass
// lets the loop look at its clock often.
void waitFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// gtest builds a new fixture object for each test, so an edit mode, colour or point set left by
// one test cannot reach the next.
class Widget3DPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        panel = std::make_unique<Widget3DPanel>();
        panel->resize(640, 520);
        panel->show();
        // A failed ASSERT in SetUp keeps gtest from running the test body, so no test works on a
        // window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        waitFor(100);
        // A 7 x 7 grid of soundings 10 m apart around (1000, 2000).
        for (int j = 0; j < 7; ++j) {
            // Easting runs fastest, so a sounding's index is 7 * j + i. Index 10 (j = 1, i = 3)
            // lies at easting 1000, northing 1980.
            for (int i = 0; i < 7; ++i) {
                Tvl::Data::PingBeam beam;
                beam.easting = 970.0 + 10.0 * i;
                beam.northing = 1970.0 + 10.0 * j;
                beam.height = -20.0;
                beams.push_back(beam);
            }
        }
    }

    QPoint widgetPosition(const Point3D &scene)
    {
        vtkRenderer *renderer = panel->view()->renderer();
        renderer->SetWorldPoint(
            scene.x, scene.y, scene.z * panel->view()->GetViewProperties().VerticalScale, 1.0);
        renderer->WorldToDisplay();
        const double *d = renderer->GetDisplayPoint();
        const int height = panel->view()->sceneWidget()->height();
        return QPoint(int(std::lround(d[0])), height - 1 - int(std::lround(d[1])));
    }

    void sendMouse(
        QEvent::Type type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QWidget *scene = panel->view()->sceneWidget();
        QMouseEvent event(type, pos, scene->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(scene, &event);
    }

    std::unique_ptr<Widget3DPanel> panel;
    // The tests collect pointers to these elements, so the collection is filled in SetUp and left
    // unchanged afterwards.
    Tvl::Data::FootprintCollection_t beams;
};

} // namespace

// Fixes the number of entries and the place of the first three only; the other entries may change
// order without failing here. The object name matters because QMainWindow's saveState and
// restoreState identify tool bars by it.
TEST_F(Widget3DPanelTest, ToolBarOrderAndStartStates)
{
    const QList<QAction *> actions = panel->toolBar()->actions();
    ASSERT_EQ(actions.size(), 6);
    EXPECT_EQ(actions[0], panel->zoomAllAction());
    EXPECT_EQ(actions[1], panel->showRejectedAction());
    EXPECT_EQ(actions[2], panel->pointShadingAction());
    EXPECT_EQ(panel->toolBar()->objectName(), "toolBar3DPanel");
    EXPECT_EQ(panel->colorModeCombo()->currentText(), "Height");
    EXPECT_EQ(panel->colorModeCombo()->count(), 8);
    EXPECT_EQ(panel->filterAction()->text(), "Filter Points (3D)");
}

// The same call is made twice, once hidden and once shown, so the window's visibility is the only
// thing that can explain 0 points against 49 (7 x 7).
TEST_F(Widget3DPanelTest, HiddenPanelIgnoresFootprints)
{
    Tvl::Data::FootprintPCollection_t pointers;
    for (const auto &b : beams)
        pointers.push_back(&b);
    panel->hide();
    Tvl::Util::InspectionArea area;
    panel->SetFootPrints(&area, Point3D(1000.0, 2000.0, 0.0), pointers, false);
    EXPECT_EQ(panel->view()->pointStore().pointCount(), 0);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    panel->SetFootPrints(&area, Point3D(1000.0, 2000.0, 0.0), pointers, false);
    waitFor(50);
    EXPECT_EQ(panel->view()->pointStore().pointCount(), 49);
}

// The edit mode travels as the first argument of OnPointsSelected, so the receiver can tell a
// filter selection from others. Choosing the lasso in between must not change that mode.
TEST_F(Widget3DPanelTest, FilterModeSelectionReachesTheMainWindowWithMode3)
{
    Tvl::Data::FootprintPCollection_t pointers;
    for (const auto &b : beams)
        pointers.push_back(&b);
    Tvl::Util::InspectionArea area;
    area.setArea(1000.0, 2000.0, 100.0, 100.0, false, false);
    panel->SetFootPrints(&area, Point3D(1000.0, 2000.0, 0.0), pointers, false);
    waitFor(50);
    panel->filterAction()->trigger();
    EXPECT_EQ(panel->view()->GetEditMode(), 3);
    EXPECT_EQ(panel->editModeButton()->currentValue(), 3);
    panel->lassoAction()->trigger();
    EXPECT_EQ(panel->view()->GetSelectionMode(), Tvl::View::SelectionTool::eLasso);

    // The selection as the view's selection tool reports it.
    QSignalSpy selected(panel.get(), &Widget3DPanel::OnPointsSelected);
    // Sent straight from the view, without mouse events, so the check covers the panel's
    // forwarding and not the lasso's geometry.
    panel->view()->emitPointsSelected({ 3, 4, 10 });
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.at(0).at(0).toInt(), 3);
    EXPECT_EQ(selected.at(0).at(1).value<std::vector<int>>(), (std::vector<int> { 3, 4, 10 }));

    // Triggering reject replaces filter mode: the edit mode goes from 3 to 1.
    panel->rejectAction()->trigger();
    EXPECT_EQ(panel->view()->GetEditMode(), 1);
}

TEST_F(Widget3DPanelTest, SetPropertiesTakesTheProgramColoursAndShowsTheModeSilently)
{
    Tvl::VTKWidgets::View3DProperties props;
    props.ShowDisabledPoints = true;
    props.UsePointShading = false;
    props.ColorMode = 6;
    // Differs on purpose from the program's background below, so the check on the shown colour
    // proves which of the two wins.
    props.BackgroundColor = Qt::darkGreen;
    Tvl::Sweldra::GlobalColorProperties colors;
    colors.BackgroundColor = QColor(10, 20, 30);
    colors.RejectionColor = QColor(200, 0, 200);
    colors.SelectedAreaColor = QColor(0, 250, 250);
    Tvl::View::ColorMapCollection maps;
    maps.addBuiltInColorMaps();
    QSignalSpy modeChanged(panel.get(), &Widget3DPanel::OnChangedColorMode);
    QSignalSpy edited(panel.get(), &Widget3DPanel::viewPropertiesEdited);
    panel->SetProperties(Tvl::Grid::ViewProperties(), Tvl::View::GlobalPointVisibility(), props,
        colors, Tvl::Colors::ColorTable(), maps);
    EXPECT_TRUE(panel->showRejectedAction()->isChecked());
    EXPECT_FALSE(panel->pointShadingAction()->isChecked());
    EXPECT_EQ(panel->colorModeCombo()->currentText(), "Classification");
    // Both switches and the list were just set by code. Announcing that would send the program's
    // own settings back to it as if the user had edited them.
    EXPECT_EQ(modeChanged.count(), 0);
    EXPECT_EQ(edited.count(), 0);
    const Tvl::VTKWidgets::View3DProperties shown = panel->view()->GetViewProperties();
    EXPECT_EQ(shown.BackgroundColor, QColor(10, 20, 30));
    EXPECT_EQ(shown.RejectionColor, QColor(200, 0, 200));
    EXPECT_EQ(shown.FilterSelectColor, QColor(0, 250, 250));
    EXPECT_TRUE(shown.ShowDisabledPoints);

    // A mode the list does not hold leaves no entry current.
    props.ColorMode = 42;
    panel->SetProperties(Tvl::Grid::ViewProperties(), Tvl::View::GlobalPointVisibility(), props,
        colors, Tvl::Colors::ColorTable(), maps);
    EXPECT_EQ(panel->colorModeCombo()->currentIndex(), -1);
    EXPECT_EQ(modeChanged.count(), 0);
    // The user's choice is announced.
    panel->colorModeCombo()->setCurrentIndex(1);
    // Nothing was counted before this, so the one signal comes from setCurrentIndex. It carries
    // the mode number and not the row: row 1 announces mode 2.
    ASSERT_EQ(modeChanged.count(), 1);
    EXPECT_EQ(modeChanged.at(0).at(0).toInt(), 2);
}

// The hidden geo-locator is added first, so a label list that kept it would fail on both the size
// and the first text. The two that remain must keep the collection's order.
TEST(Widget3DPanelLabels, VisibleGeoLocatorsOnlySelectedOnesLightBlue)
{
    Tvl::GL::GeoLocCollection collection;
    Tvl::GL::GeoLocator hidden(QStringLiteral("Hidden"), 0, Point3D(1.0, 2.0, 3.0));
    hidden.setVisible(false);
    Tvl::GL::GeoLocator selected(QStringLiteral("Wreck"), 0, Point3D(10.0, 20.0, -5.0));
    selected.setSelected(true);
    Tvl::GL::GeoLocator plain(QStringLiteral("Buoy"), 0, Point3D(30.0, 40.0, 0.0));
    plain.setSelected(false);
    collection.add(hidden);
    collection.add(selected);
    collection.add(plain);
    const Tvl::VTKWidgets::label_vector_t labels = Widget3DPanel::geoLocatorLabels(collection);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, "Wreck");
    EXPECT_EQ(labels[0].color, QColor(178, 218, 255, 255));
    EXPECT_DOUBLE_EQ(labels[0].position.x, 10.0);
    EXPECT_DOUBLE_EQ(labels[0].position.y, 20.0);
    EXPECT_DOUBLE_EQ(labels[0].position.z, -5.0);
    EXPECT_EQ(labels[1].text, "Buoy");
    EXPECT_EQ(labels[1].color, QColor(Qt::white));
}

// Reading the collection for labels must not look like a change to it, and the panel must give the
// lock back.
TEST_F(Widget3DPanelTest, GeoLocatorsReadUnderTheLockAndAnnounceNothingWhenUnchanged)
{
    Tvl::GL::GLCollectionWrapper wrapper;
    wrapper.lockCollection(false)->add(
        Tvl::GL::GeoLocator(QStringLiteral("Wreck"), 0, Point3D(1000.0, 2000.0, -20.0)));
    wrapper.unlockQuietly();
    // Created after the geo-locator was added, so that step cannot add to the count.
    QSignalSpy changed(&wrapper, &Tvl::GL::GLCollectionWrapper::changed);
    Tvl::Data::FootprintPCollection_t pointers;
    for (const auto &b : beams)
        pointers.push_back(&b);
    Tvl::Util::InspectionArea area;
    area.setArea(1000.0, 2000.0, 100.0, 100.0, false, false);
    panel->SetFootPrints(&area, Point3D(1000.0, 2000.0, 0.0), pointers, false);
    waitFor(50);
    panel->SetGeoLocators(&wrapper);
    const QByteArray shots = qgetenv("TVL_SCREENSHOT_DIR");
    // Saves a picture only when the environment variable names a folder. The extra wait gives the
    // labels time to be drawn, and the picture itself is not checked.
    if (!shots.isEmpty()) {
        waitFor(200);
        panel->view()->createScreenShot(false).save(
            QString::fromLocal8Bit(shots) + QStringLiteral("/Widget3DPanelLabels.png"));
    }
    // Null is a valid argument here and must announce nothing either.
    panel->SetGeoLocators(nullptr);
    EXPECT_EQ(changed.count(), 0);
    // The lock was released: it can be taken again.
    EXPECT_EQ(wrapper.lockCollection(false)->count(), 1);
    wrapper.unlockQuietly();
}
