#include "dialogs/DiaSettings.h"
#include "project/ProjectData.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

namespace {

QDoubleSpinBox *box(const DiaSettings &dialog, const char *name)
{
    return dialog.findChild<QDoubleSpinBox *>(QLatin1String(name));
}

class SettingsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { QSettings().clear(); }
    ProjectData project;
};

TEST_F(SettingsDialogTest, LaserDepthGatesAreShownAsHeights)
{
    project.laserProject = true;
    project.projectFile.rawDataFilterSettings.MinimumDepth = 0.5;
    project.projectFile.rawDataFilterSettings.MaximumDepth = 300.0;
    DiaSettings dialog(&project);
    dialog.prepare();
    EXPECT_EQ(dialog.findChild<QLabel *>("lbDepth")->text(), "Height");
    EXPECT_DOUBLE_EQ(box(dialog, "spDepthMin")->value(), -300.0);
    EXPECT_DOUBLE_EQ(box(dialog, "spDepthMax")->value(), -0.5);
    const RawDataFilterSettings back = dialog.rawDataFilterSettings();
    EXPECT_DOUBLE_EQ(back.MinimumDepth, 0.5);
    EXPECT_DOUBLE_EQ(back.MaximumDepth, 300.0);
    EXPECT_FALSE(dialog.findChild<QWidget *>("frameCleanLines")->isEnabled());
    EXPECT_TRUE(dialog.findChild<QWidget *>("gbRollCallPlacement")->isHidden());
}

TEST_F(SettingsDialogTest, ReversedEntriesComeBackInOrder)
{
    DiaSettings dialog(&project);
    dialog.prepare();
    EXPECT_EQ(dialog.findChild<QLabel *>("lbDepth")->text(), "Depth:");
    box(dialog, "spMinHeadingOverlap")->setValue(80.0);
    box(dialog, "spMaxHeadingOverlap")->setValue(20.0);
    box(dialog, "spSectorMin")->setValue(45.0);
    box(dialog, "spSectorMax")->setValue(-45.0);
    const CombiCreatorSettings combi = dialog.combiSettings();
    EXPECT_EQ(combi.MinHdgOverlap, 20);
    EXPECT_EQ(combi.MaxHdgOverlap, 80);
    EXPECT_DOUBLE_EQ(dialog.rawDataFilterSettings().MinimumSector, -45.0);
    EXPECT_DOUBLE_EQ(dialog.rawDataFilterSettings().MaximumSector, 45.0);
    // Line pairs: no object area whatever its boxes hold.
    box(dialog, "spWidth")->setValue(10.0);
    EXPECT_FALSE(dialog.combiSettings().hasObjectArea());
}

TEST_F(SettingsDialogTest, ZScaleOnlyCountsWithItsCheckBox)
{
    project.projectFile.resultDataFilterSettings.ZScale = 1.0;
    DiaSettings dialog(&project);
    dialog.prepare();
    auto *use = dialog.findChild<QCheckBox *>("cbUseZScale");
    EXPECT_FALSE(use->isChecked());
    box(dialog, "spZScale")->setValue(3.0);
    EXPECT_DOUBLE_EQ(dialog.resultDataFilterSettings().ZScale, 1.0);
    use->setChecked(true);
    EXPECT_DOUBLE_EQ(dialog.resultDataFilterSettings().ZScale, 3.0);
}

TEST_F(SettingsDialogTest, UnknownBackgroundGivesNoneBack)
{
    project.projectFile.displaySettings.WMSSourceID = 987654;
    DiaSettings dialog(&project);
    dialog.prepare();
    EXPECT_EQ(dialog.findChild<QComboBox *>("cmbMapService")->currentIndex(), -1);
    EXPECT_EQ(dialog.displaySettings().WMSSourceID, 0);
    project.projectFile.displaySettings.WMSSourceID = 0;
    project.projectFile.displaySettings.ActiveAttribute = 6;
    dialog.prepare();
    EXPECT_EQ(dialog.findChild<QComboBox *>("cmbMapService")->currentText(), "<Not Used>");
    EXPECT_EQ(dialog.displaySettings().ActiveAttribute, 6);
    EXPECT_TRUE(dialog.findChild<QSpinBox *>("spMaxCount")->isEnabled());
}

TEST_F(SettingsDialogTest, RestoreDefaultsFollowsThePointInterval)
{
    project.cellSize = 0.4;
    project.projectFile.resultDataFilterSettings.MaxDistance = 3.0;
    DiaSettings dialog(&project);
    dialog.prepare();
    QTimer::singleShot(50, [] {
        if (auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            question->button(QMessageBox::Yes)->click();
    });
    dialog.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::RestoreDefaults)->click();
    EXPECT_DOUBLE_EQ(dialog.resultDataFilterSettings().MaxDistance, 0.4);
    EXPECT_DOUBLE_EQ(dialog.resultDataFilterSettings().ClipMeanHeightGate, 0.08);
    EXPECT_DOUBLE_EQ(dialog.displaySettings().CellSize, 0.4);
    EXPECT_DOUBLE_EQ(dialog.displaySettings().ConfLevel95, 0.08);
    // Without data the gates are the data extents of nothing.
    EXPECT_DOUBLE_EQ(dialog.rawDataFilterSettings().MaximumDepth, 0.0);
}

TEST_F(SettingsDialogTest, ClosingHidesThePreviewAndKeepsTheTab)
{
    DiaSettings dialog(&project);
    int hidden = 0;
    QObject::connect(&dialog, &DiaSettings::onPreviewForcedRollCalArea,
        [&](QPointF a, QPointF b, bool on) { hidden += a.isNull() && b.isNull() && !on; });
    dialog.findChild<QTabWidget *>("tabWidget")->setCurrentIndex(2);
    dialog.reject();
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(QSettings().value("DiaSettings/currentPage").toInt(), 2);
    DiaSettings again(&project);
    EXPECT_EQ(again.findChild<QTabWidget *>("tabWidget")->currentIndex(), 2);
}

} // namespace
