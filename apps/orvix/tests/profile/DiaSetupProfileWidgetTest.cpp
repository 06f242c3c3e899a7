#include "displays/profile/DiaSetupProfileWidget.h"

#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "testing/WidgetScreenshot.h"
#include "widgets/grid/GridCtrl.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Display;
using namespace Tvl::SurveyConfig;

namespace {

SurveyConfiguration oneVessel(bool twoLocations = true)
{
    SurveyConfiguration config;
    Vehicle ship;
    ship.setId(1);
    ship.setName(QStringLiteral("Ship"));
    ship.setType(eVehicleType::Vessel);
    ship.getOffsets().append(OffsetLocation(1, 11, QStringLiteral("CRP"), { 0, 0, 0 }));
    if (twoLocations)
        ship.getOffsets().append(OffsetLocation(1, 12, QStringLiteral("Bow"), { 20, 0, 0 }));
    config.vehicles.append(ship);
    return config;
}

// Answers the Restore Defaults question.
class AnsweredDialog : public DiaSetupProfileWidget
{
public:
    using DiaSetupProfileWidget::DiaSetupProfileWidget;
    bool answer = false;

protected:
    bool askRestoreDefaults() override { return answer; }
};

class DiaSetupProfileWidgetTest : public testing::Test
{
protected:
    DiaSetupProfileWidgetTest()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTests"));
        QCoreApplication::setApplicationName(QStringLiteral("orvix_profile_tests"));
        QSettings().remove(QStringLiteral("DiaSetupProfileDisplay"));
    }
    SurveyConfiguration config = oneVessel();
};

} // namespace

TEST_F(DiaSetupProfileWidgetTest, TransparentLayerShowsItsPercentage)
{
    sProfileSettings s;
    s.profiles[0].lineColor = QColor(0, 128, 0, 64); // 25 %
    AnsweredDialog d(s, &config);
    EXPECT_EQ(d.layersTable()->cellText(0, 2), QStringLiteral("75% Transparent"));
    EXPECT_EQ(d.layersTable()->cellText(1, 0), QStringLiteral("Water Line"));
    sProfileSettings back = d.getSettings();
    EXPECT_EQ(back.profiles[0].lineColor.alpha(), 64);
    EXPECT_EQ(back.profiles[0].fillPattern, 1);
    // Solid Fill gives an opaque colour with pattern 1.
    d.layersTable()->setCellComboBox(0, 2, 1, { QStringLiteral("Solid Fill") }, { 1 });
    back = d.getSettings();
    EXPECT_EQ(back.profiles[0].lineColor.alpha(), 255);
    EXPECT_EQ(back.profiles[0].fillPattern, 1);
}

TEST_F(DiaSetupProfileWidgetTest, VanishedReferenceShowsTheFirstLocation)
{
    sProfileSettings s;
    s.referenceId = 99;
    AnsweredDialog d(s, &config);
    EXPECT_EQ(d.referenceBox()->currentText(), QStringLiteral("CRP"));
    EXPECT_EQ(d.getSettings().referenceId, 11);
    // One vehicle: nothing to choose the bearing from.
    EXPECT_FALSE(d.bearingBox()->isEnabled());
}

TEST_F(DiaSetupProfileWidgetTest, MeasurementsKeepEndsAndLoseColours)
{
    sProfileSettings s;
    sProfileMeas m;
    m.fromType = 1;
    m.fromId = 12;
    m.toType = 3;
    m.toId = 1;
    m.fontSize = 20;
    m.offsetHor = 30;
    m.lineColor = Qt::red;
    s.measurements = { m };
    AnsweredDialog d(s, &config);
    const sProfileSettings back = d.getSettings();
    ASSERT_EQ(back.measurements.size(), 1u);
    EXPECT_EQ(back.measurements[0].fromId, 12);
    EXPECT_EQ(back.measurements[0].toType, 3);
    EXPECT_EQ(back.measurements[0].toId, 1);
    EXPECT_EQ(back.measurements[0].fontSize, 20);
    EXPECT_EQ(back.measurements[0].offsetHor, 30.0);
    EXPECT_EQ(back.measurements[0].lineColor, QColor(Qt::black));
    // Layer 2 is the second choice of layers; removing layer 1 renumbers the choices.
    EXPECT_EQ(d.measTable()->cellText(0, 1), QStringLiteral("Layer 2 - Water Line"));
    d.layersTable()->selectRow(0);
    d.layerButton(1)->click();
    EXPECT_EQ(d.getSettings().profiles.size(), 1u);
    // Layer index 1 is gone: the reference falls back to the last choice, now layer 1.
    EXPECT_EQ(d.measTable()->cellText(0, 1), QStringLiteral("Layer 1 - Water Line"));
}

TEST_F(DiaSetupProfileWidgetTest, CablesNeedTwoLocations)
{
    sProfileSettings s;
    sProfileCable cable;
    cable.fromLocationId = 11;
    cable.toLocationId = 12;
    s.cables = { cable };
    AnsweredDialog d(s, &config);
    EXPECT_EQ(d.cablesTable()->cellText(0, 1), QStringLiteral("Bow"));
    const SurveyConfiguration single = oneVessel(false);
    AnsweredDialog empty(s, &single);
    EXPECT_TRUE(empty.cablesTable()->cellText(0, 0).isEmpty());
}

TEST_F(DiaSetupProfileWidgetTest, RestoreDefaultsOnlyOnYes)
{
    sProfileSettings s;
    s.profiles.clear();
    s.viewPoint = 32;
    AnsweredDialog d(s, &config);
    d.restoreDefaults();
    EXPECT_EQ(d.getSettings().viewPoint, 32);
    EXPECT_TRUE(d.getSettings().profiles.empty());
    d.answer = true;
    d.restoreDefaults();
    EXPECT_EQ(d.getSettings().viewPoint, 4);
    EXPECT_EQ(d.getSettings().profiles.size(), 2u);
    // Layer buttons follow the selection.
    EXPECT_FALSE(d.layerButton(3)->isEnabled());
    d.layersTable()->selectRow(1);
    EXPECT_TRUE(d.layerButton(3)->isEnabled());
    EXPECT_FALSE(d.layerButton(4)->isEnabled());
    Tvl::Testing::screenshot(d, QStringLiteral("profile-setup"));
}
