/*
 * Checks the single beam page, where sound velocity and draft are either reported or entered by
 * hand and footprints are calculated in one of two ways. The radio buttons decide which number
 * boxes can be edited, but a locked box still has a value behind it that must not be lost. As on
 * the other system pages, unedited values are stored as they were loaded.
 */
#include "SystemPageFixture.h"

#include "surveyconfig/widgets/widgetSingleBeam.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;

namespace {

class SingleBeamPage : public SystemPageFixture<widgetSingleBeam, SystemSbe>
{
protected:
    // The latency of 0.02 s is what the page shows as 20.0 ms.
    SingleBeamPage() { addSystem(60, QStringLiteral("Echosounder"), 0.02); }
};

TEST_F(SingleBeamPage, NewSystemShowsReportedValuesAndNadirFootprints)
{
    load();
    EXPECT_TRUE(child<QRadioButton>("rbSVReported")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("rbDraftReported")->isChecked());
    EXPECT_EQ(child<QDoubleSpinBox>("spSoundVelo")->text(), "1500.00");
    // The box shows a number even while reported values are used, but it can be edited only after
    // the manual button is chosen.
    EXPECT_FALSE(child<QDoubleSpinBox>("spSoundVelo")->isEnabled());
    EXPECT_EQ(child<QDoubleSpinBox>("spDraft")->text(), "0.00");
    EXPECT_FALSE(child<QDoubleSpinBox>("spDraft")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>("rbCalcFpNadir")->isChecked());
    EXPECT_FALSE(child<QDoubleSpinBox>("spRoll")->isEnabled());
    EXPECT_FALSE(child<QDoubleSpinBox>("spPitch")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>("cbRawSampleData")->isChecked());
    EXPECT_EQ(child<QDoubleSpinBox>("spLatency")->text(), "20.0");
    EXPECT_TRUE(stored().equals(*system));
}

TEST_F(SingleBeamPage, ManualSoundVelocityOutsideTheRangeComesBackUnchanged)
{
    system->setManualSoundVelocity(1450.5);
    load();
    EXPECT_EQ(child<QDoubleSpinBox>("spSoundVelo")->text(), "1450.50");
    // 0.0 lies below the box's lower limit, so the box shows 1200.00. Storing must give 0.0 back
    // and not the limit.
    system->setManualSoundVelocity(0.0);
    system->setLatency(0.012345);
    system->setOffsetId(99);
    system->setRollOffset(1.23456);
    load();
    EXPECT_EQ(child<QDoubleSpinBox>("spSoundVelo")->text(), "1200.00");
    SystemSbe result = stored();
    EXPECT_EQ(result.getManualSoundVelocity(), 0.0);
    EXPECT_EQ(result.getLatency(), 0.012345);
    EXPECT_EQ(result.getOffsetId(), 99);
    EXPECT_TRUE(result.equals(*system));
    // Edited, the value shown is stored.
    child<QRadioButton>("rbSVManual")->click();
    EXPECT_TRUE(child<QDoubleSpinBox>("spSoundVelo")->isEnabled());
    type("spSoundVelo", QStringLiteral("1480.25"));
    result = stored();
    EXPECT_EQ(result.getManualSoundVelocity(), 1480.25);
    // The flag says that the reported velocity is used, so choosing the manual button clears it.
    EXPECT_FALSE(result.isUsedSvEnabled());
}

TEST_F(SingleBeamPage, FootprintChoiceAndTrace)
{
    // Neither radio button stands for mode 3, so both stay unchecked and the page has to remember
    // the loaded mode itself.
    system->setCalculationMode(3);
    load();
    EXPECT_FALSE(child<QRadioButton>("rbCalcFpNadir")->isChecked());
    EXPECT_FALSE(child<QRadioButton>("rbCalcFpFull")->isChecked());
    // A mode of neither button stays until one is chosen.
    EXPECT_EQ(stored().getCalculationMode(), 3);
    child<QRadioButton>("rbCalcFpFull")->click();
    // Roll and pitch can be edited only with full motion. The button therefore has to be clicked
    // before the pitch is typed.
    EXPECT_TRUE(child<QDoubleSpinBox>("spRoll")->isEnabled());
    type("spPitch", QStringLiteral("1.5"));
    child<QCheckBox>("cbRawSampleData")->click();
    child<QRadioButton>("rbDraftManual")->click();
    SystemSbe result = stored();
    EXPECT_EQ(result.getCalculationMode(), SystemSbe::CalculationFullMotion);
    EXPECT_EQ(result.getPitchOffset(), 1.5);
    EXPECT_TRUE(result.isTraceEnabled());
    EXPECT_FALSE(result.isUsedDraftEnabled());
    // Roll and pitch are stored also with the footprints below the transducer.
    child<QRadioButton>("rbCalcFpNadir")->click();
    result = stored();
    EXPECT_EQ(result.getCalculationMode(), SystemSbe::CalculationNadir);
    EXPECT_EQ(result.getPitchOffset(), 1.5);
}

} // namespace

namespace {

TEST_F(SingleBeamPage, RestrictedEditorKeepsTheState)
{
    expectRestrictedEditorKeepsTheState();
}

} // namespace
