/*
 * Exercises a vehicle's model and outline tabs on their own and then inside the vessel page. A
 * test loads a value, finds child widgets by object name, acts on them and compares what comes
 * back. The model tab returns its result from store(), while the outline tab works directly on the
 * vehicle it was given, so those checks read that vehicle.
 */
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/vehicle/Vehicle.h"
#include "surveyconfig/widgets/VehicleModelTab.h"
#include "surveyconfig/widgets/VehicleOutlineTab.h"
#include "surveyconfig/widgets/widgetVessel.h"

#include "MessageBoxCatcher.h"
#include "testing/ScopedHome.h"
#include "testing/WidgetScreenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;

namespace {

// Sets only the mode and the scale, so two calls with equal factors compare equal and the result
// can serve as both input and expected output.
VehicleShape3D modelWithScale(double x, double y, double z)
{
    VehicleShape3D model;
    model.mode = 3;
    model.scale = VehicleShape3D::Axes { x, y, z };
    return model;
}

} // namespace

TEST(VehicleModelTabTest, ScaleRowCheckedOnlyForAScaleOtherThanOne)
{
    VehicleModelTab tab(false, nullptr);
    auto *scale = tab.findChild<QCheckBox *>(QStringLiteral("cbScale"));
    tab.load(modelWithScale(1, 1, 1));
    EXPECT_FALSE(scale->isChecked());
    // The second load into the same tab shows that the check box follows the new model and does
    // not keep its earlier state.
    tab.load(modelWithScale(1, 2, 1));
    EXPECT_TRUE(scale->isChecked());
    // Forward 1, starboard 2, up 1: the row's boxes are starboard, forward, up.
    EXPECT_EQ(tab.findChild<QDoubleSpinBox *>(QStringLiteral("spScaleY"))->value(), 2.0);
    EXPECT_TRUE(tab.store() == modelWithScale(1, 2, 1));
}

TEST(VehicleModelTabTest, UncheckedRowStoresNeutralValuesAndUnlistedModeStays)
{
    VehicleModelTab tab(false, nullptr);
    VehicleShape3D model;
    model.mode = 2;
    model.fileName = QStringLiteral("Tug.OBJ");
    model.rotate = VehicleShape3D::Axes { 1.234, 5.0, -7.5 };
    tab.load(model);
    auto *mode = tab.findChild<QComboBox *>(QStringLiteral("cmb3DMode"));
    EXPECT_EQ(mode->currentText(), QStringLiteral("Automatic Model"));
    // Untouched: mode 2, the file no list holds and three decimals come back as loaded.
    EXPECT_TRUE(tab.store() == model);
    // The loaded rotation is not neutral, so the row starts checked and this one click unchecks
    // it.
    tab.findChild<QCheckBox *>(QStringLiteral("cbRotate"))->click();
    const VehicleShape3D unchecked = tab.store();
    EXPECT_TRUE(unchecked.rotate == VehicleShape3D::Axes {});
    mode->setCurrentIndex(1);
    EXPECT_EQ(tab.store().mode, 3);
    // isHidden() reports the widget's own hide state, so it works although the tab is never shown;
    // isVisible() would be false in both modes here.
    EXPECT_FALSE(tab.findChild<QGroupBox *>(QStringLiteral("gbModelTransformation"))->isHidden());
    mode->setCurrentIndex(0);
    EXPECT_TRUE(tab.findChild<QGroupBox *>(QStringLiteral("gbModelTransformation"))->isHidden());
    EXPECT_TRUE(tab.findChild<QComboBox *>(QStringLiteral("cmb3DModelFile"))->isHidden());
}

TEST(VehicleOutlineTabTest, DefaultShapeAskedBeforeReplacingAnOutline)
{
    Vehicle vehicle;
    vehicle.setType(eVehicleType::Vessel);
    VehicleOutlineTab tab(vehicle, false, nullptr);
    tab.load();
    EXPECT_EQ(tab.findChild<QLabel *>(QStringLiteral("lbShapeInfo"))->text(),
        QStringLiteral("Using 0 Polylines, 0 vertices."));
    tab.show();
    auto *useDefault = tab.findChild<QCheckBox *>(QStringLiteral("cbDefaultShape"));
    {
        // The catcher has to exist before the click, because the question is asked while click()
        // runs: its text is read straight afterwards.
        MessageBoxCatcher no(QMessageBox::No);
        useDefault->click();
        EXPECT_EQ(no.texts,
            QStringList { QStringLiteral("Load a Default Shape?\nNote that this will override the current shape.") });
    }
    // click() toggles the box before the question is answered, so a No has to put it back.
    EXPECT_FALSE(useDefault->isChecked());
    EXPECT_TRUE(vehicle.getShape().getLines(QString()).empty());
    {
        MessageBoxCatcher yes(QMessageBox::Yes);
        useDefault->click();
    }
    EXPECT_TRUE(useDefault->isChecked());
    EXPECT_TRUE(vehicle.isDefaultShape());
    EXPECT_FALSE(vehicle.getShape().getLines(QString()).empty());
    EXPECT_TRUE(tab.findChild<QDoubleSpinBox *>(QStringLiteral("spWidth"))->isEnabled());
}

TEST(VehicleOutlineTabTest, VesselPageStoresTheModelAndDrawsTheOutline)
{
    Tvl::Testing::ScopedHome home;
    SurveyConfiguration config;
    Vehicle vehicle;
    vehicle.setName(QStringLiteral("Boat"));
    vehicle.setId(1);
    vehicle.setType(eVehicleType::Vessel);
    vehicle.getShape().createDefaultShape(eVehicleType::Vessel, 4.0, 10.0, 1.0, 100);
    VehicleShape3D model = modelWithScale(1, 2, 1);
    // Scale and translation both differ from neutral, so both must pass through the page, and the
    // translation keeps its three decimals.
    model.translate = VehicleShape3D::Axes { 0.123, 0, 0 };
    vehicle.setModel3D(model);
    OffsetLocation gps(1, 1, QStringLiteral("GPS"), Tvl::Math::Point3D(2, 1, -3));
    vehicle.getOffsets().append(gps);
    config.vehicles.append(vehicle);
    widgetVessel page(&config, 0xD8, nullptr);
    page.setItem(&config.vehicles[0]);
    // A blank target proves that the model arrives through storeItem() and was not there
    // beforehand.
    Vehicle stored;
    page.storeItem(&stored);
    EXPECT_TRUE(stored.getModel3D() == model);
    auto *tabs = page.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    tabs->setCurrentIndex(1);
    page.resize(700, 600);
    // The picture only has to exist; it is not compared with a reference here.
    EXPECT_FALSE(Tvl::Testing::screenshot(page, QStringLiteral("vessel-outline")).isNull());
}
