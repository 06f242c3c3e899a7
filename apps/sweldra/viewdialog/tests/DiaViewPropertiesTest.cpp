#include "viewdialog/DiaViewProperties.h"

#include "project/ProjectManagement.h"
#include "view/widgets/LayerSettingsManagerWidget.h"
#include "viewdialog/IGlobalSettingsEvaluator.h"
#include "views/ChartView.h"

#include "widgets/combos/QCheckComboBox.h"

#include "testing/RecordingPrompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

ViewPropertiesValues stored()
{
    ViewPropertiesValues v;
    v.colors.setDefaults();
    v.area.setArea(500.0, 1000.0, 40.0, 60.0, false, false);
    v.area.setHeading(30.0);
    v.area.setAutoAzimuth(false);
    v.area.setMaxPointCount(2000000);
    return v;
}

// A main window whose project grid holds the reference layer only.
class ReferenceOnlyHost : public QWidget, public IGlobalSettingsEvaluator
{
public:
    bool evaluateInspectionArea(const Tvl::Util::InspectionArea &, unsigned *) override { return true; }
    bool hasReferenceData() const override { return true; }
    bool hasCorrectedConfidenceData() const override { return false; }
    bool hasIntensityData() const override { return false; }
};

} // namespace

TEST(DiaViewProperties, ChartViewPageEditsTheChartViewsLayers)
{
    QTemporaryDir dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    ProjectManagement project;
    Tvl::Util::InspectionArea area;
    ChartView chart(&project, &area);
    ReferenceOnlyHost host;
    DiaViewProperties dialog(&chart, stored(), 1, &host);
    EXPECT_EQ(dialog.tabs()->tabText(1), "Chart View");
    ASSERT_NE(dialog.layersWidget(), nullptr);
    EXPECT_EQ(dialog.layersWidget()->objectName(), "widgetChartViewLayers");
    EXPECT_EQ(dialog.layersWidget()->parentWidget()->layout()->contentsMargins().top(), 10);
    auto *rows = dialog.findChild<QListWidget *>("listLayers");
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->count(), chart.layerSettings().count());

    // Reference present: the difference attributes are offered, the corrected confidence and
    // intensity are not.
    auto *attributes = dialog.findChild<QComboBox *>("cmbAttribute");
    ASSERT_NE(attributes, nullptr);
    EXPECT_NE(attributes->findData(10), -1);
    EXPECT_EQ(attributes->findData(11), -1);
    EXPECT_EQ(attributes->findData(12), -1);

    // The grid is the bottom row; Hit Count for it, and the top row hidden.
    const int gridRow = rows->count() - 1;
    dialog.layersWidget()->setCurrentRow(gridRow);
    attributes->setCurrentIndex(attributes->findData(6));
    rows->item(0)->setCheckState(Qt::Unchecked);
    const int hiddenKind = chart.layerSettings().at(chart.layerSettings().count() - 1).Type;
    ASSERT_TRUE(dialog.apply());
    EXPECT_EQ(dialog.appliedValues().grid.activeAttribute, 6);
    const Tvl::View::LayerSettingsList after = chart.layerSettings();
    const int hiddenAt = after.indexOfType(hiddenKind);
    ASSERT_GE(hiddenAt, 0);
    EXPECT_FALSE(after.at(hiddenAt).Visible);
    EXPECT_EQ(dialog.appliedValues().layers, after);

    const QByteArray shots = qgetenv("TVL_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        dialog.resize(876, 700);
        dialog.show();
        dialog.grab().save(
            QDir(QString::fromLocal8Bit(shots)).filePath("DiaViewPropertiesChart.png"));
    }
    // Without an evaluator nothing but the fixed options.
    dialog.setSettingsEvaluator(nullptr);
    EXPECT_EQ(attributes->findData(10), -1);
    QThreadPool::globalInstance()->waitForDone();
}

TEST(DiaViewProperties, UnknownColourModeShowsHeightAndAppliesZero)
{
    ViewPropertiesValues v = stored();
    v.view3d.ColorMode = 9;
    DiaViewProperties dialog(v, 3);
    EXPECT_EQ(dialog.currentPage(), 3);
    EXPECT_EQ(dialog.tabs()->tabText(3), "3D View");
    EXPECT_EQ(dialog.colorModeCombo()->currentText(), "Height");
    QSignalSpy applied(&dialog, &DiaViewProperties::settingsApplied);
    ASSERT_TRUE(dialog.apply());
    EXPECT_EQ(applied.count(), 1);
    EXPECT_EQ(dialog.appliedValues().view3d.ColorMode, 0);
    EXPECT_FALSE(dialog.appliedValues().slice.ShowRejectedPoints);
}

TEST(DiaViewProperties, FixedSunFollowsTheMeshChoice)
{
    ViewPropertiesValues v = stored();
    v.view3d.ShadingMode = 2;
    DiaViewProperties dialog(v, 0);
    EXPECT_TRUE(dialog.triangulationRadio()->isChecked());
    EXPECT_TRUE(dialog.fixedSunCheck()->isChecked());
    EXPECT_TRUE(dialog.fixedSunCheck()->isEnabled());
    dialog.pointShadingRadio()->click();
    EXPECT_FALSE(dialog.fixedSunCheck()->isEnabled());
    EXPECT_TRUE(dialog.fixedSunCheck()->isChecked());
    EXPECT_EQ(dialog.values().view3d.ShadingMode, 0);
}

TEST(DiaViewProperties, RestoreDefaultsKeepsTheAreaRectangle)
{
    QTemporaryDir dir;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    ViewPropertiesValues v = stored();
    v.slice.ShowGridMean = true;
    v.view3d.PointSize = 7;
    DiaViewProperties dialog(v, 4);
    EXPECT_FALSE(dialog.buttonBox()->button(QDialogButtonBox::Apply)->isEnabled());
    dialog.restoreDefaults();
    EXPECT_TRUE(dialog.buttonBox()->button(QDialogButtonBox::Apply)->isEnabled());
    const ViewPropertiesValues read = dialog.values();
    EXPECT_DOUBLE_EQ(read.area.centreX(), 500.0);
    EXPECT_DOUBLE_EQ(read.area.centreY(), 1000.0);
    EXPECT_DOUBLE_EQ(read.area.width(), 40.0);
    EXPECT_DOUBLE_EQ(read.area.length(), 60.0);
    EXPECT_DOUBLE_EQ(read.area.heading(), Tvl::Util::InspectionArea().heading());
    EXPECT_EQ(read.area.maxPointCount(), 4000000u);
    EXPECT_TRUE(read.area.autoAzimuth());
    EXPECT_FALSE(dialog.bearingSpin()->isEnabled());
    EXPECT_EQ(read.view3d.PointSize, Tvl::VTKWidgets::View3DProperties().PointSize);
    EXPECT_FALSE(dialog.showMeanLineCheck()->isChecked());
    EXPECT_FALSE(dialog.meanLineWidthSpin()->isEnabled());
    // Nothing is handed over before an apply.
    EXPECT_EQ(dialog.appliedValues().view3d.PointSize, 7);

    dialog.reject();
    EXPECT_TRUE(QSettings().contains("DiaViewProperties/geometry"));
}

TEST(DiaViewProperties, PointVisibilityReadBackAndItsTwoRefusals)
{
    QTemporaryDir dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    auto prompt = std::make_shared<Tvl::Testing::RecordingPrompt>();
    ViewPropertiesValues v = stored();
    v.visibility.showRejectManual = false;
    v.visibility.setHiddenClasses({ 7, 18, 200 }); // 200 is not in the list
    DiaViewProperties dialog(v, 0, nullptr, prompt);
    EXPECT_EQ(dialog.rejectionReasonsBox()->checkedItemIdSet(), (std::set<int> { 2, 3 }));
    EXPECT_EQ(dialog.classificationsBox()->uncheckedItemIdSet(), (std::set<int> { 7, 18 }));
    const Tvl::View::GlobalPointVisibility back = dialog.values().visibility;
    EXPECT_TRUE(back == v.visibility);

    dialog.rejectionReasonsBox()->uncheckAll();
    EXPECT_FALSE(dialog.apply());
    dialog.rejectionReasonsBox()->setCheckedItemIdSet({ 1 });
    dialog.classificationsBox()->uncheckAll();
    EXPECT_FALSE(dialog.apply());
    EXPECT_EQ(prompt->shown,
        (QStringList { "Please select at least one rejection reason.\n[General|Point Visibility]",
            "Please select at least one visible class.\n[General|Point Visibility]" }));
    // Nothing was handed over.
    EXPECT_TRUE(dialog.appliedValues().visibility == v.visibility);

    dialog.classificationsBox()->setCheckedItemIdSet({ 2 });
    ASSERT_TRUE(dialog.apply());
    const Tvl::View::GlobalPointVisibility applied = dialog.appliedValues().visibility;
    EXPECT_TRUE(applied.showRejectManual);
    EXPECT_FALSE(applied.showRejectAuto);
    EXPECT_FALSE(applied.showRejectOriginal);
    EXPECT_TRUE(applied.classVisible.at(2));
    EXPECT_FALSE(applied.classVisible.at(1));
    EXPECT_FALSE(applied.classVisible.at(200));
    EXPECT_TRUE(applied.classVisible.at(201));

    // Restore Defaults shows every reason and class again.
    dialog.restoreDefaults();
    EXPECT_EQ(dialog.rejectionReasonsBox()->checkedItemIdSet(), (std::set<int> { 1, 2, 3 }));
    EXPECT_TRUE(dialog.classificationsBox()->uncheckedItemIdSet().empty());
}
