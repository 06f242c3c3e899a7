#include "planning/widgets/DiaExportLineMOOSBhv.h"
#include "planning/export/MOOSBhvSettings.h"

#include "testing/WidgetScreenshot.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

#include <gtest/gtest.h>

using Tvl::Planning::DiaExportLineMOOSBhv;
using Tvl::Planning::IPlannedLineExportSettingsDialog;
using Tvl::Planning::MOOSBhvSettings;
using Tvl::Planning::PlannedLineExportSettings;

namespace {

template <typename T> T *child(QWidget &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

PlannedLineExportSettings withMoos(const MOOSBhvSettings &moos)
{
    PlannedLineExportSettings settings;
    settings.fileFormat = 4;
    settings.specificSettings = moos.toMap();
    return settings;
}

} // namespace

TEST(DiaExportLineMOOSBhvTest, ShowsAndReadsBackTheSettings)
{
    MOOSBhvSettings moos;
    moos.coordinateCRS = 3;
    moos.RefPosLatitude = 52.123456789;
    moos.RefPosLongitude = -3.5;
    moos.Speed = 1.25;
    moos.missionEndAction = 3;
    DiaExportLineMOOSBhv dialog;
    dialog.setSettings(withMoos(moos));

    EXPECT_EQ(dialog.windowTitle(), "Export to MOOS-IVP behaviour file");
    EXPECT_EQ(child<QComboBox>(dialog, "cmbCRS")->currentText(), "Local Grid (True North)");
    EXPECT_TRUE(child<QRadioButton>(dialog, "rbRefUserDefined")->isChecked());
    EXPECT_EQ(child<QLineEdit>(dialog, "edtRefLat")->text(), "52.12345679");
    EXPECT_EQ(child<QLineEdit>(dialog, "edtRefLon")->text(), "-3.50000000");
    EXPECT_TRUE(child<QLineEdit>(dialog, "edtRefLat")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(dialog, "rbEndAtLast")->isChecked());
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(dialog, "spSpeed")->maximum(), 1000.0);
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(dialog, "spLead")->maximum(), 9999.0);
    EXPECT_EQ(
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->text(), "Export");

    MOOSBhvSettings read;
    read.fromMap(dialog.specificSettings());
    EXPECT_EQ(read.coordinateCRS, 3);
    EXPECT_FALSE(read.RefPointSameAsfirstWayPoint);
    EXPECT_DOUBLE_EQ(read.RefPosLatitude, 52.12345679);
    EXPECT_DOUBLE_EQ(read.Speed, 1.25);
    EXPECT_EQ(read.missionEndAction, 3);

    // The first waypoint as reference disables the coordinates; a text that is no number reads 0.
    child<QRadioButton>(dialog, "rbRefFirstWayPoint")->click();
    EXPECT_FALSE(child<QLineEdit>(dialog, "edtRefLat")->isEnabled());
    child<QLineEdit>(dialog, "edtRefLon")->setText("east");
    read.fromMap(dialog.specificSettings());
    EXPECT_TRUE(read.RefPointSameAsfirstWayPoint);
    EXPECT_DOUBLE_EQ(read.RefPosLongitude, 0.0);
    Tvl::Testing::screenshot(dialog, "moos_settings");
}

TEST(DiaExportLineMOOSBhvTest, AnUnknownSystemSelectsTheFirst)
{
    MOOSBhvSettings moos;
    moos.coordinateCRS = 9;
    moos.missionEndAction = 7;
    DiaExportLineMOOSBhv dialog;
    dialog.setSettings(withMoos(moos));
    EXPECT_EQ(child<QComboBox>(dialog, "cmbCRS")->currentIndex(), 0);
    // The default end stays checked from construction.
    EXPECT_TRUE(child<QRadioButton>(dialog, "rbEndToRef")->isChecked());
}

TEST(DiaExportLineMOOSBhvTest, MadeForTheMoosFormatOnly)
{
    QWidget parent;
    EXPECT_EQ(Tvl::Planning::createExportSettingsDialog(3, {}, &parent), nullptr);
    MOOSBhvSettings moos;
    moos.Lead = 12.5;
    IPlannedLineExportSettingsDialog *made
        = Tvl::Planning::createExportSettingsDialog(4, withMoos(moos), &parent);
    ASSERT_NE(made, nullptr);
    auto *dialog = dynamic_cast<QDialog *>(made);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parent(), &parent);
    EXPECT_EQ(qobject_cast<IPlannedLineExportSettingsDialog *>(dialog), made);
    EXPECT_TRUE(dialog->inherits("IPlannedLineExportSettingsDialog"));
    EXPECT_DOUBLE_EQ(made->specificSettings().value("Lead").toDouble(), 12.5);
}

TEST(DiaExportLineMOOSBhvTest, KeepsItsGeometry)
{
    QSettings().remove("DiaExportLineMOOSBhv");
    {
        DiaExportLineMOOSBhv dialog;
        // Within the test screen (800 x 600): a restored size larger than the screen shrinks.
        dialog.resize(480, 510);
        dialog.reject();
    }
    EXPECT_FALSE(QSettings().value("DiaExportLineMOOSBhv/geometry").toByteArray().isEmpty());
    DiaExportLineMOOSBhv again;
    EXPECT_EQ(again.size(), QSize(480, 510));
}
