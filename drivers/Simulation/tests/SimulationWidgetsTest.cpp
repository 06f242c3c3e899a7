/*
 * Drives the two widgets without showing them or running a worker. The online widget gets its
 * configuration and worker reports by direct calls, and a signal spy catches the steering messages
 * it sends back. The set-up widget is loaded from a settings map, changed through its boxes and
 * stored into a second map, which SimulationSettings then reads. The last test passes a limit of
 * the set-up form on to the sentence writer and the decoder to see that they agree.
 */
#include "drivers/Simulation/SimulationOnlineWidget.h"
#include "drivers/Simulation/SimulationSettings.h"
#include "drivers/Simulation/SimulationSetupWidget.h"

#include "data/raw/RawDataMbe.h"
#include "decode/decoders/DecoderTvlSimu.h"
#include "decode/decoders/TvlSimuSentences.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

// Starts from the full default map, since SimulationSettings ignores a map without "X". Changes
// overwrite defaults, and a key the defaults lack is simply added.
sDriverSettings settingsWith(const QVariantMap &changes)
{
    QVariantMap map = SimulationSettings().toMap();
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        map.insert(it.key(), it.value());
    sDriverSettings settings;
    settings.detailedSettings = map;
    return settings;
}

// Needs at least one caught signal, as last() on an empty spy is invalid. A key missing from the
// payload reads as 0.0, so a test expecting zero cannot tell the two apart.
double lastSent(const QSignalSpy &spy, const char *key)
{
    return spy.last().at(0).value<DriverMessage>().payload().value(QLatin1String(key)).toDouble();
}

} // namespace

TEST(SimulationOnlineWidgetTest, SpeedInMetresPerSecondAndTurnSteps)
{
    SimulationOnlineWidget widget;
    widget.applyConfiguration(3, settingsWith({ { "SOG", 2.0 }, { "TurnRate", 2.3 } }), {},
        Tvl::SurveyConfig::SurveyConfiguration());
    // 2 knots are 1.029 m/s, shown with one decimal. The heading stays blank until the first
    // report arrives.
    EXPECT_EQ(widget.speedBox()->text(), QStringLiteral("1.0"));
    EXPECT_EQ(widget.headingLabel()->text(), QStringLiteral("----"));

    QSignalSpy sent(&widget, &OnlineWidget::sendWorkerMessage);
    widget.button(QStringLiteral("btnTurnRateInc"))->click();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_DOUBLE_EQ(lastSent(sent, "TurnRate"), 7.4);
    EXPECT_EQ(sent.last().at(0).value<DriverMessage>().type(), 3);
    // The box shows whole degrees while the message carries 7.4, so the rate sent cannot be read
    // back from the box.
    EXPECT_EQ(widget.turnRateBox()->value(), 7.0);

    // 1.3 + 2 = 3.3, to halves: 3.5.
    widget.speedBox()->setValue(1.3);
    widget.button(QStringLiteral("btnSpeedInc"))->click();
    EXPECT_DOUBLE_EQ(lastSent(sent, "SOG"), 3.5);

    widget.turnRateBox()->setValue(50.0);
    // The slider stops at 35, yet the message carries the 50 from the box. Moving the slider must
    // not feed its own limit back into the rate.
    EXPECT_EQ(widget.turnRateSlider()->value(), 35);
    EXPECT_DOUBLE_EQ(lastSent(sent, "TurnRate"), 50.0);
    widget.button(QStringLiteral("btnZeroTurnRate"))->click();
    EXPECT_DOUBLE_EQ(lastSent(sent, "TurnRate"), 0.0);
}

TEST(SimulationOnlineWidgetTest, ReportsMoveTheTurnControlsOnlyUnderTheAutopilot)
{
    SimulationOnlineWidget widget;
    widget.applyConfiguration(3, settingsWith({}), {}, Tvl::SurveyConfig::SurveyConfiguration());
    SimulationSettings report;
    report.hdg = 123.456;
    report.turnRate = 12.0;
    DriverMessage message(3);
    message.payload() = report.toMap();
    widget.receiveWorkerMessage(message);
    EXPECT_EQ(widget.headingLabel()->text(), QStringLiteral("123.5") + QChar(0x00B0));
    // With the autopilot off, the reported 12 leaves the operator's own entry alone; only the
    // heading follows the report.
    EXPECT_EQ(widget.turnRateBox()->value(), 0.0);

    QSignalSpy sent(&widget, &OnlineWidget::sendWorkerMessage);
    widget.autoPilotBox()->click();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent.last().at(0).value<DriverMessage>().payload().value("UseAutoSteering").toBool());
    EXPECT_FALSE(widget.turnRateGroup()->isEnabled());
    widget.receiveWorkerMessage(message);
    EXPECT_EQ(widget.turnRateBox()->value(), 12.0);
    EXPECT_EQ(widget.turnRateSlider()->value(), 12);
    // Still the one message from the click. If moving the controls to the reported rate sent a
    // message, each report would return to the worker as new steering.
    EXPECT_EQ(sent.size(), 1);
}

TEST(SimulationSetupWidgetTest, TurnModeRatesAndStoredMap)
{
    SimulationSetupWidget widget;
    // The values contradict each other on purpose: a sector is asked for without a turn rate, the
    // update rate is zero, and "Other" is a key the settings do not know.
    sDriverSettings settings = settingsWith({ { "TurnRate", 0.0 }, { "UseHeadingSector", true },
        { "UpdateRate", 0.0 }, { "Other", 1 } });
    widget.load(1, &settings, Tvl::SurveyConfig::SurveyConfiguration());
    // A turn rate of zero outweighs the sector flag, so both the rate and the sector boxes are
    // hidden.
    EXPECT_EQ(widget.turnModeBox()->currentData().toInt(), SimulationSetupWidget::NotUsed);
    EXPECT_TRUE(widget.doubleBox("TurnRate")->isHidden());
    EXPECT_TRUE(widget.doubleBox("HeadingSector")->isHidden());
    EXPECT_EQ(widget.intBox("UpdateRate")->value(), 1);
    // Disabled because the line sequence number stands in for the intensity by default. The gain
    // below is disabled as long as the autopilot is off.
    EXPECT_FALSE(widget.doubleBox("MbeIntensity")->isEnabled());
    EXPECT_FALSE(widget.intBox("AutoSteeringGain")->isEnabled());
    EXPECT_TRUE(widget.checkBox("MoveToInitialPos")->isHidden());

    sDriverSettings written;
    widget.store(&written);
    SimulationSettings stored;
    stored.fromMap(written.detailedSettings);
    // The 30 keys of SimulationSettings and no more: "Other" has gone, because store() replaces
    // the map rather than merging into it.
    EXPECT_EQ(written.detailedSettings.size(), 30);
    EXPECT_FALSE(stored.useHeadingSector);
    EXPECT_EQ(stored.turnRate, 0.0);
    // The box raised the loaded 0 to 1 and that value is stored, so loading and storing alone can
    // change a setting.
    EXPECT_EQ(stored.updateRate, 1.0);
    EXPECT_EQ(stored.y, 52.354819);

    settings = settingsWith({ { "TurnRate", 3.0 }, { "UseHeadingSector", true },
        { "HeadingSector", 20.0 }, { "SOG", 4.5 } });
    widget.load(1, &settings, Tvl::SurveyConfig::SurveyConfiguration());
    EXPECT_EQ(widget.turnModeBox()->currentData().toInt(), SimulationSetupWidget::InsideSector);
    EXPECT_FALSE(widget.doubleBox("HeadingSector")->isHidden());
    widget.turnModeBox()->setCurrentIndex(
        widget.turnModeBox()->findData(SimulationSetupWidget::TurnContinuously));
    EXPECT_TRUE(widget.doubleBox("HeadingSector")->isHidden());
    widget.store(&written);
    stored.fromMap(written.detailedSettings);
    EXPECT_EQ(stored.turnRate, 3.0);
    EXPECT_FALSE(stored.useHeadingSector);
    // The mode clears the sector flag but keeps the hidden width, so switching back to the sector
    // later finds 20 degrees again.
    EXPECT_EQ(stored.headingSector, 20.0);
    // The set-up form keeps the speed in the unit of the map; the conversion from knots belongs to
    // the worker and the online widget.
    EXPECT_EQ(stored.sog, 4.5);
}

// The largest beam count the set-up offers is one the device's decoder still reads.
TEST(SimulationSetupWidgetTest, TheLargestBeamCountIsOneTheDecoderReads)
{
    SimulationSetupWidget widget;
    QSpinBox *beams = widget.intBox("MbeBeamCount");
    ASSERT_NE(beams, nullptr);
    EXPECT_EQ(beams->minimum(), 2);
    const QByteArray sentence = Tvl::Decode::writeMbeSentence(
        1700000000.0, 1, beams->maximum(), 1500.0, 100.0, 20.0, 1.0, 1).toLatin1();
    Tvl::SurveyConfig::Devices::DecoderPacket packet;
    // The packet only points into the sentence, which must therefore stay alive and unchanged
    // until decode() returns.
    packet.bytes = sentence.constData();
    packet.byteCount = int(sentence.size());
    const auto result = Tvl::Decode::DecoderTvlSimu().decode(packet);
    // A sentence the decoder refuses yields no items; stopping here keeps the access to the first
    // item valid.
    ASSERT_EQ(result.items.size(), 1u);
    const auto *ping = dynamic_cast<const Tvl::Data::RawDataMbe *>(result.items[0].get());
    ASSERT_NE(ping, nullptr);
    EXPECT_EQ(ping->beams().size(), size_t(beams->maximum()));
}
