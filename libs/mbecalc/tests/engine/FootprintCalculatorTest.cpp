#include "mbecalc/engine/FootprintCalculator.h"

#include "data/raw/RawDataLaser.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataSbe.h"
#include "mbecalc/ping/PingRecord.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemSbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Tvl::Data::LaserPoint;
using Tvl::Data::MbeBeam;
using Tvl::Data::RawDataLaser;
using Tvl::Data::RawDataMbe;
using Tvl::Data::RawDataSbe;
using Tvl::MbeCalc::BeamEntry;
using Tvl::MbeCalc::FootprintCalculator;
using Tvl::MbeCalc::PingRecord;
using Tvl::SurveyConfig::Creator;
using Tvl::SurveyConfig::EsProcessingSettings;
using Tvl::SurveyConfig::SurveyConfiguration;

namespace {

const double notANumber = std::numeric_limits<double>::quiet_NaN();

// One vessel with positioning, motion and a one-head multibeam; processing
// settings for the multibeam with the given ping reduction.
struct MultibeamSurvey
{
    explicit MultibeamSurvey(int skipPercentage = 0)
    {
        Creator creator;
        config.vehicles.append(creator.createVehicleSetup(QStringLiteral("Ship")));
        const auto *system = dynamic_cast<const Tvl::SurveyConfig::SystemMultibeam *>(
            config.getSystems(Tvl::SurveyConfig::SystemKindMultibeam).front());
        systemId = system->getId();
        observationId = system->findObservation(Tvl::SurveyConfig::ObsMbeBathymetry)->getId();
        EsProcessingSettings settings;
        settings.setId(systemId);
        settings.PingSkipPercentage = skipPercentage;
        config.esProcessingSettings.push_back(settings);
    }

    RawDataMbe ping(quint32 pingNumber, std::vector<MbeBeam> beams) const
    {
        RawDataMbe item(systemId, observationId);
        item.setDecodedTime(1000.0);
        item.setPingNumber(pingNumber);
        item.setSoundVelocity(1490.0);
        item.setTxFrequency(400000);
        item.beams() = std::move(beams);
        return item;
    }

    SurveyConfiguration config;
    int systemId = 0;
    int observationId = 0;
};

MbeBeam beamOf(double delay, int number, double twoWayTime)
{
    MbeBeam beam;
    beam.delay = delay;
    beam.beamNumber = number;
    beam.auxValue = 2;
    beam.beamAngle = -30.0f;
    beam.tiltAngle = 1.5f;
    beam.intensity = 7.0f;
    beam.quality = 3.0f;
    beam.travelTime = twoWayTime;
    beam.flags = 0x0100;
    beam.auxByte = 4;
    return beam;
}

} // namespace

TEST(FootprintCalculatorTest, PingReductionKeepsOnlyMultiplesOfItsStep)
{
    // 90 keeps every 10th ping, 99 every 100th, any other value every even one.
    struct Case
    {
        int percentage;
        quint32 pingNumber;
        bool kept;
    };
    const Case cases[] = {
        { 0, 11, true },
        { 50, 10, true },
        { 50, 11, false },
        { 90, 20, true },
        { 90, 21, false },
        { 99, 300, true },
        { 99, 310, false },
    };
    for (const Case &c : cases) {
        const MultibeamSurvey survey(c.percentage);
        FootprintCalculator calculator(survey.config);
        PingRecord ping;
        ping.resizeBeams(2);
        ping.beams[0].intensity = 9.0f;
        const RawDataMbe item = survey.ping(c.pingNumber, { beamOf(0.0, 1, 0.02) });
        EXPECT_EQ(c.kept, calculator.calculate(ping, item)) << c.percentage << " " << c.pingNumber;
        if (!c.kept) {
            // A skipped ping keeps no beam content.
            for (const BeamEntry &beam : ping.beams)
                EXPECT_EQ(0.0f, beam.intensity);
        }
    }
}

TEST(FootprintCalculatorTest, MultibeamBeamsCopiedAndBadTravelTimesFlagged)
{
    const MultibeamSurvey survey;
    RawDataMbe item = survey.ping(
        42, { beamOf(0.001, 1, 0.02), beamOf(0.002, 2, notANumber), beamOf(notANumber, 3, 0.0) });
    item.beams()[1].beamAngle = std::numeric_limits<float>::infinity();
    item.setPingFlag4(true);
    PingRecord ping;
    ping.flags = PingRecord::PitchCompensated;
    ASSERT_TRUE(FootprintCalculator(survey.config).calculate(ping, item));

    EXPECT_EQ(survey.observationId, ping.observationId);
    EXPECT_EQ(42u, ping.pingNumber);
    EXPECT_EQ(400000u, ping.txFrequency);
    EXPECT_EQ(1490.0, ping.soundVelocity);
    // Bit 4 gives roll compensation; bit 5 is clear, so pitch compensation goes.
    EXPECT_EQ(PingRecord::RollCompensated, ping.flags);
    ASSERT_EQ(3, ping.beamCount());

    const BeamEntry &first = ping.beams[0];
    EXPECT_EQ(0x0100, first.flags);
    EXPECT_DOUBLE_EQ(0.01, first.oneWayTravelTime);
    EXPECT_DOUBLE_EQ(1000.001, first.txTime);
    EXPECT_EQ(-30.0f, first.beamAngle);
    EXPECT_EQ(1.5f, first.tiltAngle);
    EXPECT_EQ(1, first.beamNumber);
    EXPECT_EQ(2, first.sector);
    EXPECT_EQ(4, first.detectionClass);
    EXPECT_EQ(7.0f, first.intensity);
    EXPECT_EQ(3.0f, first.quality);

    // NaN travel time: no detection, zero time, and a non-finite angle becomes 0.
    EXPECT_EQ(0x0100 | BeamEntry::NoDetection, ping.beams[1].flags);
    EXPECT_EQ(0.0, ping.beams[1].oneWayTravelTime);
    EXPECT_EQ(0.0f, ping.beams[1].beamAngle);
    // Zero travel time is no detection too; a NaN delay gives no transmit time.
    EXPECT_EQ(0x0100 | BeamEntry::NoDetection, ping.beams[2].flags);
    EXPECT_EQ(0.0, ping.beams[2].txTime);
}

TEST(FootprintCalculatorTest, LaserPointsPolarAndCartesian)
{
    RawDataLaser item(7, 70001);
    item.setDecodedTime(500.0);
    item.setPingNumber(3);
    LaserPoint zero;
    zero.delay = 0.5;
    zero.beamNumber = 1;
    zero.flags = 0x1000;
    LaserPoint point;
    point.beamNumber = 2;
    point.a = 1.0f;
    point.b = 2.0f;
    point.c = 3.0f;
    point.flags = 0x2800;
    item.points() = { zero, point };

    PingRecord cartesian;
    item.setPolar(2);
    ASSERT_TRUE(Tvl::MbeCalc::pingRecordFromLaser(cartesian, item));
    EXPECT_EQ(70001, cartesian.observationId);
    EXPECT_EQ(299792458.0, cartesian.soundVelocity);
    EXPECT_EQ(0u, cartesian.txFrequency);
    EXPECT_EQ(0x1000 | BeamEntry::NoDetection, cartesian.beams[0].flags);
    EXPECT_EQ(2, cartesian.beams[0].detectionClass);
    EXPECT_DOUBLE_EQ(500.5, cartesian.beams[0].txTime);
    const BeamEntry &delta = cartesian.beams[1];
    EXPECT_EQ(0x2800, delta.flags);
    EXPECT_EQ(3, delta.detectionClass);
    EXPECT_EQ(1, delta.cartesian);
    EXPECT_EQ(1.0f, delta.tiltAngle); // delta x
    EXPECT_EQ(2.0f, delta.beamAngle); // delta y
    EXPECT_EQ(3.0, delta.oneWayTravelTime); // delta z

    PingRecord polar;
    item.setPolar(1);
    ASSERT_TRUE(Tvl::MbeCalc::pingRecordFromLaser(polar, item));
    EXPECT_EQ(BeamEntry::NoDetection, polar.beams[0].flags & BeamEntry::NoDetection);
    EXPECT_EQ(0, polar.beams[1].cartesian);
    // 3 m at the speed of light.
    EXPECT_DOUBLE_EQ(3.0 / 299792458.0, polar.beams[1].oneWayTravelTime);

    EXPECT_FALSE(Tvl::MbeCalc::pingRecordFromMbe(polar, item));
}

TEST(FootprintCalculatorTest, SingleBeamSounding)
{
    Creator creator;
    SurveyConfiguration config;
    config.vehicles.append(creator.createSingleBeamVehicle(QStringLiteral("Boat"), true));
    auto *sbe = dynamic_cast<Tvl::SurveyConfig::SystemSbe *>(
        config.getSystems(Tvl::SurveyConfig::SystemKindSinglebeam).front());
    ASSERT_NE(nullptr, sbe);
    sbe->renumberObservations();
    sbe->setSlotId(6);
    sbe->setManualDraft(0.5);
    sbe->setUsedDraftEnabled(false);
    const int depthId = sbe->findObservation(Tvl::SurveyConfig::ObsSbeDepth)->getId();

    RawDataSbe item;
    item.getSource() = { sbe->getId(), 0 };
    item.setDecodedTime(200.0);
    item.setDepth(15.5);
    item.setDraft(2.0);
    item.setSoundVelocity(1500.0);
    item.setPingNumber(9);
    item.setIntensity(12.0);

    FootprintCalculator calculator(config);
    PingRecord ping;
    ASSERT_TRUE(calculator.calculate(ping, item));
    EXPECT_EQ(6, calculator.sbeSlotId());
    EXPECT_EQ(depthId, ping.observationId);
    EXPECT_EQ(9u, ping.pingNumber);
    // Nadir mode: the sounding ignores roll and pitch.
    EXPECT_EQ(PingRecord::PitchCompensated | PingRecord::RollCompensated, ping.flags);
    ASSERT_EQ(1, ping.beamCount());
    // Manual draft 0.5 (the item's 2.0 is not used): (15.5 - 0.5) / 1500.
    EXPECT_DOUBLE_EQ(0.01, ping.beams[0].oneWayTravelTime);
    EXPECT_EQ(1, ping.beams[0].beamNumber);
    EXPECT_EQ(200.0, ping.beams[0].txTime);
    EXPECT_EQ(12.0f, ping.beams[0].intensity);

    // Without the used velocity the manual one; a zero one is no detection, not infinity.
    sbe->setUsedSvEnabled(false);
    sbe->setManualSoundVelocity(0.0);
    sbe->setCalculationMode(Tvl::SurveyConfig::SystemSbe::CalculationFullMotion);
    ASSERT_TRUE(calculator.calculate(ping, item));
    EXPECT_EQ(0.0, ping.beams[0].oneWayTravelTime);
    EXPECT_EQ(0, ping.flags);

    item.getSource() = { sbe->getId() + 100, 0 };
    EXPECT_FALSE(calculator.calculate(ping, item));
}

TEST(FootprintCalculatorTest, OtherKindsAreRefused)
{
    const SurveyConfiguration config;
    PingRecord ping;
    EXPECT_FALSE(FootprintCalculator(config).calculate(ping, Tvl::Data::RawDataPos()));
    // A multibeam ping without beams gives no ping.
    EXPECT_FALSE(FootprintCalculator(config).calculate(ping, RawDataMbe(1, 2)));
}
