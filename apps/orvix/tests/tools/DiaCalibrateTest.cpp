/*
 * Runs the calibration dialog with made-up observations and checks the proposed C-O and scale
 * factor. Values arrive through receiveMessage, are collected per point between two startStop
 * calls, and calibrate turns the means and the entered true values into a question and, on yes, a
 * requestObsCalibration signal. A subclass answers the message boxes so that no test waits for a
 * user. The fixture removes the stored choices before each test.
 */
#include "tools/DiaCalibrate.h"

#include "data/IData.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "testing/WidgetScreenshot.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Tools;
using namespace Tvl::SurveyConfig;

namespace {

constexpr int auxId = 7;
// Observation ids are the system id times 10000 plus a number counted from 1, so system 7 has
// 70001 and 70002. The order of the addObservation calls below has to match these two constants.
constexpr int gaugeObs = auxId * 10000 + 1;
constexpr int otherObs = auxId * 10000 + 2;

// The two parameters apply to the first auxiliary observation, Level; Other keeps the values it
// gets from addObservation.
SurveyConfiguration calibrationConfiguration(double cMinusO = 0.25, double scale = 1.0)
{
    SurveyConfiguration config;
    Vehicle vehicle;
    vehicle.setId(1);
    vehicle.setName(QStringLiteral("Ship"));
    SystemMotion motion;
    motion.setId(2);
    motion.setName(QStringLiteral("MRU"));
    // Heave is added so that a test can show it being left out of the list; pitch, roll and
    // heading are expected without being added here.
    motion.addObservation(4, QStringLiteral("Heave"), 0, 0, 0);
    vehicle.getSystems().append(motion.clone());
    SystemAuxiliary aux;
    aux.setId(auxId);
    aux.setName(QStringLiteral("Gauge"));
    aux.addObservation(100, QStringLiteral("Level"), 0, 0, 0);
    aux.addObservation(100, QStringLiteral("Other"), 0, 0, 0);
    aux.getObservations()[0].setCMinusO(cMinusO);
    aux.getObservations()[0].setScaleFactor(scale);
    vehicle.getSystems().append(aux.clone());
    config.vehicles.append(vehicle);
    return config;
}

// Parsed data carrying one observation value.
class FakeObservation : public Tvl::Data::IData
{
public:
    FakeObservation(int observation, double time, double value)
        : m_observation(observation)
        , m_time(time)
        , m_value(value)
    { }
    qint32 getKind() const override { return 503; }
    double getTime() const override { return m_time; }
    void clear() override { }
    bool getItemIds(std::vector<Tvl::Data::ItemId> &ids) const override
    {
        ids.assign(1, Tvl::Data::ItemId());
        return true;
    }
    // The id must be set after the assignment, because the assignment replaces the whole value.
    bool getItemValue(const Tvl::Data::ItemId &, Tvl::Data::ItemValue &value) const override
    {
        value = Tvl::Data::ItemValue::observation(100, 0, m_value);
        value.setObservation(m_observation);
        return true;
    }

private:
    int m_observation;
    double m_time;
    double m_value;
};

Tvl::OrvixShared::OrvixMessage observation(int id, double time, double value)
{
    return Tvl::OrvixShared::OrvixMessage(0, new FakeObservation(id, time, value));
}

// Answers the message boxes.
class AnsweredCalibrate : public DiaCalibrate
{
public:
    using DiaCalibrate::DiaCalibrate;
    QStringList critical;
    QStringList questions;
    bool answer = true;

protected:
    // Collects the text instead of opening a modal box, which would block the test; the tests
    // compare the whole list, so an extra message fails them too.
    void showCritical(const QString &, const QString &text) override { critical << text; }
    // Returns the preset answer, so a test can refuse a proposal by setting answer to false before
    // it calls calibrate.
    bool askYesNo(const QString &, const QString &text) override
    {
        questions << text;
        return answer;
    }
};

class DiaCalibrateTest : public testing::Test
{
protected:
    DiaCalibrateTest()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTests"));
        QCoreApplication::setApplicationName(QStringLiteral("orvix_tools_tests"));
        QSettings().remove(QStringLiteral("DiaCalibrate"));
    }
    // Selects by the id kept as item data, not by position, since the list changes with the
    // calibration type. An id that is not in the list gives index -1, which clears the selection.
    void select(DiaCalibrate &d, int observationId)
    {
        d.observationBox()->setCurrentIndex(d.observationBox()->findData(observationId));
    }
};

} // namespace

TEST_F(DiaCalibrateTest, ObservationsOfTheCalibrationType)
{
    AnsweredCalibrate d(calibrationConfiguration());
    QStringList texts;
    for (int i = 0; i < d.observationBox()->count(); ++i)
        texts << d.observationBox()->itemText(i);
    // Pitch, roll and heading of the motion sensor, not its heave; then the auxiliary ones.
    EXPECT_EQ(texts,
        QStringList({ "MRU-Pitch", "MRU-Roll", "MRU-Heading", "Gauge-Level", "Gauge-Other" }));
    // isVisibleTo tells whether the button would show if the dialog were shown, so the check works
    // although the dialog stays hidden.
    EXPECT_FALSE(d.startButton(1)->isVisibleTo(&d));
    EXPECT_FALSE(d.pauseButton(1)->isVisibleTo(&d));
    // Index 1 is the two point calibration. The list shrinks from five observations to two, and
    // the controls of the second point appear.
    d.typeBox()->setCurrentIndex(1);
    EXPECT_EQ(d.observationBox()->count(), 2);
    EXPECT_TRUE(d.startButton(1)->isVisibleTo(&d));

    AnsweredCalibrate none(SurveyConfiguration {});
    ASSERT_EQ(none.observationBox()->count(), 1);
    EXPECT_EQ(none.observationBox()->itemText(0), QStringLiteral("<none available>"));
    // The placeholder entry is no observation, so starting must report an error and leave the
    // point idle.
    none.startStop(0);
    EXPECT_EQ(none.critical, QStringList({ "Please select a valid observation to calibrate" }));
    EXPECT_FALSE(none.point(0).collecting);
}

TEST_F(DiaCalibrateTest, OnePointProposesTheOffset)
{
    AnsweredCalibrate d(calibrationConfiguration(0.25, 1.0));
    select(d, gaugeObs);
    EXPECT_EQ(d.correctionsLabel()->text(), QStringLiteral("C-O:0.250000,Scale:1.000000"));
    // The spy has to exist before the first calibrate call; the later count of 1 then also proves
    // that the attempt without data sent no signal.
    QSignalSpy spy(&d, &DiaCalibrate::requestObsCalibration);
    d.calibrate();
    EXPECT_EQ(d.critical, QStringList({ "Can not calibrate, there is no data collected." }));

    d.startStop(0);
    EXPECT_TRUE(d.point(0).collecting);
    EXPECT_FALSE(d.observationBox()->isEnabled());
    // A value of another observation must be ignored. If it counted, the mean below would be 103 /
    // 3, about 34.333, instead of 2.
    d.receiveMessage(observation(otherObs, 10.0, 99.0));
    d.receiveMessage(observation(gaugeObs, 10.0, 1.0));
    d.receiveMessage(observation(gaugeObs, 70.0, 3.0));
    // Updates the fields directly, so the test need not wait for the dialog's timer. The values 1
    // and 3 give mean 2 and a deviation of 1, which divides by n; dividing by n - 1 would give
    // 1.414. The period is 70 - 10 = 60 seconds.
    d.refreshPoints();
    EXPECT_EQ(d.lastEdit(0)->text(), QStringLiteral("3.000"));
    EXPECT_EQ(d.meanEdit(0)->text(), QStringLiteral("2.000 (SD:1.000)"));
    EXPECT_EQ(d.periodEdit(0)->text(), QStringLiteral("60 sec, 2 observations"));
    d.pause(0, true);
    // Arrives while the point is paused, so the count stays at 2 and the mean is not pulled up to
    // about 34.667.
    d.receiveMessage(observation(gaugeObs, 80.0, 100.0));
    EXPECT_EQ(d.point(0).statistics.count(), 2u);
    d.pause(0, false);
    // The same call that started the point now stops it. The collected statistics stay, and
    // calibrate uses them below.
    d.startStop(0);
    EXPECT_FALSE(d.point(0).collecting);
    EXPECT_TRUE(d.applyButton()->isEnabled());
    EXPECT_FALSE(d.timer().isActive());

    // Mean 2.0 with true value 2.5 and scale 1: C-O = 2.5 / 1 - 2.0.
    d.valueBox(0)->setValue(2.5);
    d.calibrate();
    ASSERT_EQ(d.questions.size(), 1);
    EXPECT_EQ(d.questions[0],
        QStringLiteral(
            "Do you want to apply the calculated C-O: 0.5000 and scale factor: 1.000000?"));
    ASSERT_EQ(spy.count(), 1);
    // The signal carries the observation id, the C-O and the scale factor, in that order.
    EXPECT_EQ(spy.at(0).at(0).toInt(), gaugeObs);
    EXPECT_DOUBLE_EQ(spy.at(0).at(1).toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(spy.at(0).at(2).toDouble(), 1.0);
    d.answer = false;
    // The data is still there, so the question comes again, but a refusal must not send a second
    // signal.
    d.calibrate();
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(DiaCalibrateTest, TwoPointsProposeScaleAndOffset)
{
    AnsweredCalibrate d(calibrationConfiguration());
    d.typeBox()->setCurrentIndex(1);
    select(d, gaugeObs);
    d.calibrate();
    // Both points are checked before giving up, so one attempt reports both gaps.
    EXPECT_EQ(d.critical,
        QStringList({ "Can not calibrate, there is no data collected for first point.",
            "Can not calibrate, there is no data collected for second point." }));
    // Each point is started and stopped in turn, so the value 1.0 goes to the first point and 3.0
    // to the second.
    d.startStop(0);
    d.receiveMessage(observation(gaugeObs, 1.0, 1.0));
    d.startStop(0);
    d.startStop(1);
    d.receiveMessage(observation(gaugeObs, 2.0, 3.0));
    d.startStop(1);
    EXPECT_EQ(d.startButton(1)->text(), QStringLiteral("Start"));
    d.valueBox(0)->setValue(1.5);
    d.valueBox(1)->setValue(4.5);
    QSignalSpy spy(&d, &DiaCalibrate::requestObsCalibration);
    // The means are 1.0 and 3.0 and the true values 1.5 and 4.5. The scale is (4.5 - 1.5) / (3.0 -
    // 1.0) = 1.5, and the C-O is 1.5 / 1.5 - 1.0 = 0, which replaces the configured 0.25.
    d.calibrate();
    ASSERT_EQ(d.questions.size(), 1);
    EXPECT_EQ(d.questions[0],
        QStringLiteral(
            "Do you want to apply the calculated C-O: 0.0000 and scale factor: 1.500000?"));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_DOUBLE_EQ(spy.at(0).at(2).toDouble(), 1.5);
    Tvl::Testing::screenshot(d, QStringLiteral("calibrate"));
}

TEST_F(DiaCalibrateTest, StoredChoiceComesBack)
{
    {
        AnsweredCalibrate d(calibrationConfiguration());
        d.typeBox()->setCurrentIndex(1);
        select(d, otherObs);
        d.valueBox(1)->setValue(7.25);
        // Closing has to store the choices before the second dialog is built; the block ends the
        // first one.
        d.close();
    }
    AnsweredCalibrate again(calibrationConfiguration());
    // The stored type counts from 1 while the box counts from 0, so index 1 comes back as type 2.
    EXPECT_EQ(again.readInput().CalibrationType, 2);
    EXPECT_EQ(again.readInput().ObservationID, otherObs);
    EXPECT_EQ(again.readInput().CalibrateValue2, 7.25);
}
