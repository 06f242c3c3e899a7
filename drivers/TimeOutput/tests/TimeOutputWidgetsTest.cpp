#include "TimeOutputOnlineWidget.h"
#include "TimeSetupWidget.h"

#include "acquisition/widgets/output/OutputMessageTable.h"
#include "surveyconfig/Device.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include "testing/WidgetScreenshot.h"

#include <gtest/gtest.h>

using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

sDriverSettings settingsOf(const TimeSetup &setup)
{
    sDriverSettings settings;
    settings.detailedSettings = setup.writeToMap();
    return settings;
}

} // namespace

TEST(TimeSetupTest, RoundTripAndMissingKeys)
{
    TimeSetup setup;
    setup.OutputDelay = -500;
    setup.UsedMessageID = 10127;
    TimeSetup back;
    EXPECT_TRUE(back.readFromMap(setup.writeToMap()));
    EXPECT_EQ(back, setup);
    EXPECT_FALSE(back.readFromMap({ { QStringLiteral("OutputDelay"), 5 } }));
    EXPECT_EQ(back, setup);
    EXPECT_TRUE(back.readFromMap({ { QStringLiteral("LocationID"), 0 } }));
    EXPECT_EQ(back.OutputDelay, 0);
    EXPECT_EQ(back.UsedMessageID, 0);
    EXPECT_DOUBLE_EQ(back.OutputRate, 0.0);
}

TEST(TimeSetupWidgetTest, ABeforeDelayShowsItsAmountAndStoresBack)
{
    TimeSetup setup;
    setup.OutputDelay = -500;
    setup.OutputRate = 5.0;
    sDriverSettings settings = settingsOf(setup);
    Tvl::SurveyConfig::SurveyConfiguration config;
    config.clockSettings.syncMode = 0;
    TimeSetupWidget widget;
    widget.load(1, &settings, config);
    EXPECT_EQ(widget.findChild<QComboBox *>(QStringLiteral("cmbDelay"))->currentText(),
        QStringLiteral("500"));
    auto *beforeAfter = widget.findChild<QComboBox *>(QStringLiteral("cmbBeforeAfter"));
    EXPECT_EQ(beforeAfter->currentText(), QStringLiteral("Before"));
    EXPECT_FALSE(beforeAfter->isHidden());
    EXPECT_EQ(widget.findChild<QLabel *>(QStringLiteral("lbTiming"))->text(),
        QStringLiteral("pps pulse/second changeover."));
    EXPECT_EQ(widget.findChild<QLabel *>(QStringLiteral("lbWarning"))->text(),
        QStringLiteral("WARNING:Clock synchronization is not active!"));
    EXPECT_EQ(widget.findChild<QLabel *>(QStringLiteral("lbMessageInfo"))->text(),
        QStringLiteral("Standard NMEA ZDA Date and time."));
    EXPECT_FALSE(Tvl::Testing::screenshot(widget, QStringLiteral("TimeSetupWidget")).isNull());
    widget.store(&settings);
    TimeSetup stored;
    ASSERT_TRUE(stored.readFromMap(settings.detailedSettings));
    EXPECT_EQ(stored.OutputDelay, -500);
    EXPECT_DOUBLE_EQ(stored.OutputRate, 1.0);

    // 0 ms: exactly on the pulse, no before or after.
    widget.findChild<QComboBox *>(QStringLiteral("cmbDelay"))->setCurrentIndex(0);
    EXPECT_TRUE(beforeAfter->isHidden());
    EXPECT_EQ(widget.findChild<QLabel *>(QStringLiteral("lbTiming"))->text(),
        QStringLiteral("Exactly on pps pulse/second changeover."));
}

TEST(TimeSetupWidgetTest, OddDelaysShowZeroAndSynchronisationHidesTheWarning)
{
    TimeSetup setup;
    setup.OutputDelay = 130;
    setup.UsedMessageID = 4711;
    sDriverSettings settings = settingsOf(setup);
    Tvl::SurveyConfig::SurveyConfiguration config;
    config.clockSettings.syncMode = 1;
    TimeSetupWidget widget;
    widget.load(1, &settings, config);
    EXPECT_EQ(widget.findChild<QComboBox *>(QStringLiteral("cmbDelay"))->currentText(),
        QStringLiteral("0"));
    EXPECT_EQ(widget.findChild<QComboBox *>(QStringLiteral("cmbMessage"))->currentText(),
        QStringLiteral("NMEA ZDA"));
    EXPECT_TRUE(widget.findChild<QLabel *>(QStringLiteral("lbWarning"))->text().isEmpty());
}

TEST(TimeOutputOnlineWidgetTest, NamesTheMessageAndShowsTheLastOne)
{
    Tvl::SurveyConfig::SurveyConfiguration config;
    Tvl::SurveyConfig::Devices::Device device;
    device.setId(3);
    Tvl::SurveyConfig::Devices::sPortProperties port;
    port.networkIp = QStringLiteral("127.0.0.1");
    port.networkPorts = { 2020 };
    device.setPortProperties(port);
    config.devices.insertOrReplace(device);

    TimeSetup setup;
    setup.UsedMessageID = 10128;
    TimeOutputOnlineWidget widget;
    widget.applyConfiguration(3, settingsOf(setup), {}, config);
    EXPECT_EQ(widget.group()->title(), QStringLiteral("Output to UDP 127.0.0.1:2020"));
    ASSERT_EQ(widget.table()->rowCount(), 1);
    EXPECT_EQ(widget.table()->cellText(0, 0), QStringLiteral("Reson 8K UTC"));
    Tvl::OrvixShared::DriverMessage message(3);
    // 2026-03-01 12:00:00.100.
    message.payload() = { { QStringLiteral("TxTime"), 1772366400.1 },
        { QStringLiteral("Message"), QStringLiteral("$UTC,20260301,120000.1000\r\n") } };
    widget.receiveWorkerMessage(message);
    EXPECT_EQ(widget.table()->cellText(0, 1), QStringLiteral("12:00:00.100"));
    EXPECT_EQ(widget.table()->cellText(0, 2), QStringLiteral("$UTC,20260301,120000.1000\r\n"));
    widget.resize(480, 120);
    EXPECT_FALSE(
        Tvl::Testing::screenshot(widget, QStringLiteral("TimeOutputOnlineWidget")).isNull());

    setup.UsedMessageID = 1;
    widget.applyConfiguration(9, settingsOf(setup), {}, config);
    EXPECT_EQ(widget.group()->title(), QStringLiteral("Output to UNKNOWN"));
    EXPECT_EQ(widget.table()->cellText(0, 0), QStringLiteral("????"));
    EXPECT_EQ(widget.table()->cellText(0, 2), QStringLiteral("---"));
}
