/*
 * Checks the chart setup dialog by building it from a setup struct, a survey configuration, colour
 * maps and an area, working its child widgets by object name, and reading the outcome from
 * getSetup(), the onApply signal or result(). The dialog is subclassed so that a refusal is
 * recorded and the zoom dialog gets a prepared answer, which lets the tests run without a user.
 * Several tests feed in a combination that the dialog has to correct and compare what comes out
 * with what went in.
 */
#include "chartview/DiaSetupChartViewWidget.h"

#include "grid/tools/GridCellAttribute.h"
#include "grid/view/ViewProperties.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "testing/ScopedHome.h"
#include "testing/WidgetScreenshot.h"
#include "view/colormaps/ColorMapCollection.h"
#include "widgets/combos/QCheckComboBox.h"
#include "widgets/combos/QColorComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Refusals are counted, the zoom dialog is answered.
class TestDialog : public DiaSetupChartViewWidget
{
public:
    using DiaSetupChartViewWidget::DiaSetupChartViewWidget;

    // Holds the refusal texts in the order they were raised, so a test can tell both that a
    // refusal happened and how often.
    QStringList refusals;
    bool zoomAccepted = false;
    ZoomToolBarSetup zoomAnswer;

protected:
    void refuse(const QString &text) override { refusals.append(text); }
    bool editZoomToolBar(ZoomToolBarSetup &block) override
    {
        // Without acceptance the block stays as passed in and false is returned, like a cancelled
        // dialog.
        if (zoomAccepted)
            block = zoomAnswer;
        return zoomAccepted;
    }
};

// Index 0 of the vehicles is the Barge and index 1 the appended Tug; the tests address them by
// these positions.
Tvl::SurveyConfig::SurveyConfiguration twoVehicles(bool anchors = false)
{
    Tvl::SurveyConfig::Creator creator;
    auto config = creator.createConfiguration(QStringLiteral("Barge"));
    auto second = creator.createBasicVehicle(QStringLiteral("Tug"));
    config.vehicles.append(second);
    if (anchors) {
        // Anchor handling gets both an entry and the enabled flag; the anchor test asserts the
        // resulting state before it relies on it.
        Tvl::SurveyConfig::AnchorEntry anchor;
        anchor.name = QStringLiteral("A1");
        anchor.id = 1;
        config.anchorHandlingSetup.anchors.push_back(anchor);
        config.anchorHandlingSetup.setEnabled(true);
    }
    return config;
}

class DiaSetupChartViewWidgetTest : public testing::Test
{
protected:
    // The search goes through all descendants and gives null unless both type and object name
    // match. The names of the dialog's widgets are therefore a contract with these tests: renaming
    // one there means renaming it here.
    template <typename T> T *child(QObject &dialog, const char *name)
    {
        return dialog.findChild<T *>(QLatin1String(name));
    }

    // Declared first, so it is constructed before the configuration and the colour maps and
    // destroyed after them.
    Tvl::Testing::ScopedHome home;
    Tvl::SurveyConfig::SurveyConfiguration config = twoVehicles();
    Tvl::View::ColorMapCollection colorMaps;
    Tvl::Math::OrientedBox2D area { Tvl::Math::Point3D(0.0, 0.0), 100.0, 100.0, 0.0 };
};

} // namespace

// With orientation 0 a tracking mode of 2 goes in and 1 comes out, although the check box stays
// ticked.
TEST_F(DiaSetupChartViewWidgetTest, NorthUpHidesTheVehicleRowsAndNeverLooksForward)
{
    sChartViewWidgetSetup setup;
    setup.Orientation = 0;
    setup.VehicleTrackingMode = 2;
    TestDialog dialog(setup, config, colorMaps, area);
    // The dialog has to be shown, because isVisible() is false for every child of a hidden window
    // and the checks for hidden rows would then prove nothing.
    dialog.show();
    EXPECT_FALSE(child<QComboBox>(dialog, "cmbOrientationTolerance")->isVisible());
    EXPECT_FALSE(child<QComboBox>(dialog, "cmbHeadingVehicle")->isVisible());
    auto *forward = child<QCheckBox>(dialog, "cbForwardLooking");
    EXPECT_FALSE(forward->isVisible());
    EXPECT_FALSE(forward->isEnabled());
    // The tick survives while the box is disabled. That is why mode 2 returns further down as soon
    // as the orientation allows it, without the box being clicked again.
    EXPECT_TRUE(forward->isChecked());
    EXPECT_EQ(dialog.getSetup().VehicleTrackingMode, 1);

    // The line bearing allows looking forward, still without the vehicle rows.
    auto *mode = child<QComboBox>(dialog, "cmbOrientationMode");
    // The entry is found by its data value, not its position, so reordering the combo box does not
    // disturb the test.
    mode->setCurrentIndex(mode->findData(3));
    EXPECT_TRUE(forward->isVisible());
    EXPECT_FALSE(child<QComboBox>(dialog, "cmbHeadingVehicle")->isVisible());
    EXPECT_EQ(dialog.getSetup().VehicleTrackingMode, 2);
    mode->setCurrentIndex(mode->findData(1));
    EXPECT_EQ(
        child<QLabel>(dialog, "lbHeadingVehicle")->text(), QStringLiteral("Heading From Vehicle:"));
    Tvl::Testing::screenshot(dialog, QStringLiteral("Orvix-chart-setup"));
}

TEST_F(DiaSetupChartViewWidgetTest, WithoutTrackingForwardLookingGivesRecentring)
{
    sChartViewWidgetSetup setup;
    // Orientation is not 0 here, so the change from mode 2 to 1 comes from tracking being off and
    // not from north up.
    setup.Orientation = 1;
    setup.VehicleTracking = false;
    setup.VehicleTrackingMode = 2;
    TestDialog dialog(setup, config, colorMaps, area);
    EXPECT_EQ(dialog.getSetup().VehicleTrackingMode, 1);
}

// A location ID of 0 stands for no choice. Without any widget being touched, getSetup() returns
// the ID of the vehicle's first offset in its place.
TEST_F(DiaSetupChartViewWidgetTest, NoTrackedLocationSelectsTheVehicleOrigin)
{
    sChartViewWidgetSetup setup;
    setup.TrackVehicleID = config.vehicles[1].getId();
    setup.TrackLocationID = 0;
    TestDialog dialog(setup, config, colorMaps, area);
    const sChartViewWidgetSetup result = dialog.getSetup();
    EXPECT_EQ(result.TrackVehicleID, config.vehicles[1].getId());
    // COG of the basic vehicle lies at 0, 0, 0.
    EXPECT_EQ(result.TrackLocationID, config.vehicles[1].getOffsets().first().getId());
    // The Tug is the tracked vehicle, yet entry 0 belongs to the Barge: the list covers the
    // vehicles of the configuration, not just the tracked one.
    auto *locations = child<QComboBox>(dialog, "cmbTrackVehicleOffset");
    EXPECT_EQ(locations->count(), 6);
    EXPECT_EQ(locations->itemText(0), QStringLiteral("Barge - COG"));
}

TEST_F(DiaSetupChartViewWidgetTest, AnchorsRenameTheMarkerBoxOnly)
{
    const auto withAnchors = twoVehicles(true);
    // Stops here if the configuration does not count as having anchors, since the label check
    // below would then fail for the wrong reason.
    ASSERT_TRUE(withAnchors.isAnchorHandlingEnabled());
    TestDialog dialog(sChartViewWidgetSetup(), withAnchors, colorMaps, area);
    auto *box = child<QCheckBox>(dialog, "cbInterVehicleMarkers");
    EXPECT_EQ(box->text(), QStringLiteral("Draw Anchors"));
    // The tool tip still speaks of markers; only the label depends on anchor handling.
    EXPECT_TRUE(box->toolTip().startsWith(QStringLiteral("Draws markers between the first")));
}

// Transparent acts as a marker value: it selects the fill colour entry on the way in and has to
// come back as transparent, not as some concrete colour.
TEST_F(DiaSetupChartViewWidgetTest, ATransparentTrackColourIsTheVehicleFill)
{
    sChartViewWidgetSetup setup;
    setup.TrackColor = Qt::transparent;
    TestDialog dialog(setup, config, colorMaps, area);
    // The layer pages have boxes of that name too.
    auto *group = child<QGroupBox>(dialog, "gbVehicleTrack");
    ASSERT_NE(group, nullptr);
    auto *colour
        = group->findChild<Tvl::Widgets::QColorComboBox *>(QStringLiteral("cmbTrackColor"));
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->currentText(), QStringLiteral("<By Vehicle Fill Color>"));
    EXPECT_EQ(dialog.getSetup().TrackColor, QColor(Qt::transparent));
}

// The same setup passes Apply and is stopped by accept(). One refusal in total shows that Apply
// raised none, and the result stays at its initial 0 because the dialog never finished.
TEST_F(DiaSetupChartViewWidgetTest, AHiddenTrackedVehicleIsRefusedOnOkOnly)
{
    sChartViewWidgetSetup setup;
    setup.VehicleTracking = true;
    setup.TrackVehicleID = config.vehicles[0].getId();
    setup.hiddenVehicles = { config.vehicles[0].getId() };
    TestDialog dialog(setup, config, colorMaps, area);
    QSignalSpy applied(&dialog, &DiaSetupChartViewWidget::onApply);
    child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Apply)->click();
    EXPECT_EQ(applied.size(), 1);
    dialog.accept();
    EXPECT_EQ(dialog.refusals.size(), 1);
    EXPECT_EQ(dialog.result(), 0);

    // The vehicle is still hidden; with tracking off that no longer matters, so a dialog built
    // from this setup closes as accepted.
    setup.VehicleTracking = false;
    TestDialog untracked(setup, config, colorMaps, area);
    untracked.accept();
    EXPECT_TRUE(untracked.refusals.isEmpty());
    EXPECT_EQ(untracked.result(), int(QDialog::Accepted));
}

// The scale starts at 12000. The first call has an answer of 777 ready but is not accepted, so
// 12000 stays; the second call is accepted and 777 shows up in getSetup().
TEST_F(DiaSetupChartViewWidgetTest, TheZoomBlockChangesOnlyWhenItsDialogIsAccepted)
{
    sChartViewWidgetSetup setup;
    setup.zoomToolBar.scales[0] = 12000.0;
    TestDialog dialog(setup, config, colorMaps, area);
    dialog.zoomAnswer.scales[0] = 777.0;
    dialog.onZoomToolbar();
    EXPECT_EQ(dialog.getSetup().zoomToolBar.scales[0], 12000.0);
    dialog.zoomAccepted = true;
    dialog.onZoomToolbar();
    EXPECT_EQ(dialog.getSetup().zoomToolBar.scales[0], 777.0);
}

TEST_F(DiaSetupChartViewWidgetTest, ApplyPassesTheClearTrackChoice)
{
    TestDialog dialog(sChartViewWidgetSetup(), config, colorMaps, area);
    QSignalSpy applied(&dialog, &DiaSetupChartViewWidget::onApply);
    child<QPushButton>(dialog, "btnClearTrack")->setChecked(true);
    child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Apply)->click();
    ASSERT_EQ(applied.size(), 1);
    // Argument 0 of the signal is the setup and argument 1 the clear track flag. The flag can also
    // still be read from the dialog after Apply.
    EXPECT_TRUE(applied.at(0).at(1).toBool());
    EXPECT_TRUE(dialog.clearTracks());
}

// The grid page offers the chart's Intensity attribute: a layer showing it keeps it on OK and on
// Apply.
TEST_F(DiaSetupChartViewWidgetTest, AGridLayerShowingIntensityKeepsIt)
{
    Tvl::Grid::ViewProperties properties;
    properties.activeAttribute = Tvl::Grid::AttributeIntensity;
    Tvl::View::LayerSettings grid = Tvl::View::LayerSettings::defaultsFor(1);
    grid.Type = 1;
    grid.ID = 1;
    // The layer carries its grid properties as a variant map, so the attribute has to survive
    // conversion to the map, the dialog's page and conversion back.
    grid.setProperties(properties.toVariantMap());
    sChartViewWidgetSetup setup;
    setup.layers.append(grid);
    TestDialog dialog(setup, config, colorMaps, area);
    // Each emitted setup is kept as a typed copy, so its layers can be read directly instead of
    // being unpacked from a QVariant.
    std::vector<sChartViewWidgetSetup> applied;
    QObject::connect(&dialog, &DiaSetupChartViewWidget::onApply,
        [&](const sChartViewWidgetSetup &result, bool) { applied.push_back(result); });
    dialog.show();
    // The last tab is brought to the front for the screenshot only; the checks below do not depend
    // on it.
    if (auto *tabs = dialog.findChild<QTabWidget *>())
        tabs->setCurrentIndex(tabs->count() - 1);
    Tvl::Testing::screenshot(dialog, QStringLiteral("Orvix-chart-setup-grid-layer"));
    // Reads the attribute back out of the layer's map. The count is checked with EXPECT because
    // ASSERT returns without a value and cannot be used in a lambda that returns one.
    const auto shownAttribute = [](const sChartViewWidgetSetup &result) {
        EXPECT_EQ(result.layers.count(), 1);
        Tvl::Grid::ViewProperties read;
        read.fromVariantMap(result.layers.at(0).properties);
        return read.activeAttribute;
    };
    child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Apply)->click();
    ASSERT_EQ(applied.size(), 1);
    EXPECT_EQ(shownAttribute(applied.front()), Tvl::Grid::AttributeIntensity);
    // Ok comes after Apply on the same dialog, so this also shows that applying once does not lose
    // the attribute for the final result.
    child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(shownAttribute(dialog.getSetup()), Tvl::Grid::AttributeIntensity);
}
