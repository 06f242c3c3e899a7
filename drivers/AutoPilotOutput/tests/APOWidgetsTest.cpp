/*
 * Drives the online and the setup widget through the same steps a host takes and compares the
 * visible result. The online widget is configured from a settings map, then fed worker messages
 * that fill its table. The setup widget is loaded from settings, changed through its named child
 * controls and stored back into the same settings. Both look things up in a survey configuration
 * that the fixture builds afresh for each test.
 */
#include "APOOnlineWidget.h"
#include "APOSetupWidget.h"

#include "acquisition/widgets/output/OutputMessageTable.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/Device.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "testing/WidgetScreenshot.h"

#include <gtest/gtest.h>

using Tvl::OrvixShared::DriverMessage;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

constexpr int deviceId = 4;
// 14:03:07.045 UTC on 2026-03-01.
constexpr double txTime = 1772366400.0 + 2 * 3600 + 3 * 60 + 7.045;

class APOWidgetsTest : public ::testing::Test
{
protected:
    APOWidgetsTest()
    {
        Tvl::SurveyConfig::Creator creator;
        config = creator.createConfiguration(QStringLiteral("Vessel"));
        Tvl::SurveyConfig::Devices::Device device;
        device.setId(deviceId);
        Tvl::SurveyConfig::Devices::sPortProperties port;
        port.networkIp = QStringLiteral("127.0.0.1");
        port.networkPorts = { 2020 };
        device.setPortProperties(port);
        // The device is found by its id, so a widget given another id has no port to show.
        config.devices.insertOrReplace(device);
    }

    Tvl::SurveyConfig::SurveyConfiguration config;
};

} // namespace

TEST_F(APOWidgetsTest, OnlineTableShowsTheLastSentenceOfEachMessage)
{
    APOSetup setup;
    // Listed with HDT first on purpose: the set sorts them, so APB (10281) takes row 0 and HDT
    // (10286) row 1.
    setup.UsedMessages = { 10286, 10281 };
    sDriverSettings settings;
    settings.detailedSettings = setup.writeToMap();
    APOOnlineWidget widget;
    widget.applyConfiguration(deviceId, settings, {}, config);
    EXPECT_EQ(widget.group()->title(),
        QStringLiteral("Output to UDP 127.0.0.1:2020 [Active Offset Location]"));
    // The pointer is used again after the second applyConfiguration, so the widget has to refill
    // this table and not replace it.
    auto *table = widget.table();
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->cellText(0, 0), QStringLiteral("APB"));
    EXPECT_EQ(table->cellText(1, 0), QStringLiteral("HDT"));
    // Three dashes stand in the sentence column until a message with that row's id arrives.
    EXPECT_EQ(table->cellText(1, 2), QStringLiteral("---"));

    DriverMessage message(deviceId);
    message.payload() = { { QStringLiteral("MsgID"), 10286 }, { QStringLiteral("TxTime"), txTime },
        { QStringLiteral("Message"), QStringLiteral("$GPHDT,90.1,T*0D\r\n") } };
    widget.receiveWorkerMessage(message);
    // TxTime is in seconds since 1970 and is shown as UTC time of day with milliseconds.
    EXPECT_EQ(table->cellText(1, 1), QStringLiteral("14:03:07.045"));
    EXPECT_EQ(table->cellText(1, 2), QStringLiteral("$GPHDT,90.1,T*0D\r\n"));
    widget.resize(520, 200);
    EXPECT_FALSE(Tvl::Testing::screenshot(widget, QStringLiteral("APOOnlineWidget")).isNull());
    // An id without a row changes nothing.
    message.payload()[QStringLiteral("MsgID")] = 10282;
    widget.receiveWorkerMessage(message);
    EXPECT_EQ(table->cellText(0, 2), QStringLiteral("---"));

    // No location has id 999 and no device has id 5, so both halves of the title fall back to
    // their placeholder texts. Applying a configuration also clears the sentence received before.
    setup.LocationID = 999;
    settings.detailedSettings = setup.writeToMap();
    widget.applyConfiguration(deviceId + 1, settings, {}, config);
    EXPECT_EQ(widget.group()->title(), QStringLiteral("Output to UNKNOWN [NOT SET]"));
    EXPECT_EQ(table->cellText(1, 2), QStringLiteral("---"));
}

TEST_F(APOWidgetsTest, SetupFormLoadsDefaultsAndStoresAnUncheckedRateAsUnlimited)
{
    sDriverSettings settings;
    APOSetupWidget widget;
    // The settings hold no stored values yet, so the form has to show the defaults of APOSetup.
    widget.load(deviceId, &settings, config);
    EXPECT_TRUE(widget.findChild<QRadioButton *>(QStringLiteral("rbActiveLocation"))->isChecked());
    // The location list is enabled only while the specific location button is chosen.
    EXPECT_FALSE(widget.findChild<QComboBox *>(QStringLiteral("cmbLocation"))->isEnabled());
    EXPECT_TRUE(widget.findChild<QCheckBox *>(QStringLiteral("cbAPB"))->isChecked());
    EXPECT_FALSE(widget.findChild<QCheckBox *>(QStringLiteral("cbHDT"))->isChecked());
    EXPECT_EQ(widget.findChild<QComboBox *>(QStringLiteral("cmbDistanceUnit"))->currentText(),
        QStringLiteral("Nautical Miles"));
    EXPECT_EQ(widget.findChild<QComboBox *>(QStringLiteral("cmbDistancePrecision"))->currentText(),
        QStringLiteral("5"));
    auto *reduce = widget.findChild<QCheckBox *>(QStringLiteral("cbReduceRate"));
    EXPECT_TRUE(reduce->isChecked());
    EXPECT_FALSE(
        widget.findChild<QCheckBox *>(QStringLiteral("cbCrossTrackMultiplier"))->isChecked());
    // The spin box already offers 10.0 while its check box is off.
    EXPECT_DOUBLE_EQ(
        widget.findChild<QDoubleSpinBox *>(QStringLiteral("spCrossTrackMultiplier"))->value(),
        10.0);

    EXPECT_FALSE(Tvl::Testing::screenshot(widget, QStringLiteral("APOSetupWidget")).isNull());
    // A click goes through the control as a user would, and the rate box must follow it.
    reduce->click();
    EXPECT_FALSE(widget.findChild<QDoubleSpinBox *>(QStringLiteral("spRate"))->isEnabled());
    widget.findChild<QCheckBox *>(QStringLiteral("cbHDT"))->setChecked(true);
    widget.store(&settings);
    APOSetup stored;
    ASSERT_TRUE(stored.readFromMap(settings.detailedSettings));
    // Rate 0.0 is how "no limit" is stored; the worker then sends a cycle for every result.
    EXPECT_DOUBLE_EQ(
        settings.detailedSettings.value(QStringLiteral("MaxOutputRate")).toDouble(), 0.0);
    // Ticking HDT adds 10286 to the default 10281 and does not replace it.
    EXPECT_EQ(stored.UsedMessages, std::set<qint32>({ 10281, 10286 }));
    EXPECT_EQ(stored.TalkerID, QStringLiteral("GP"));
    EXPECT_EQ(stored.DistanceUnit, 104);
}

TEST_F(APOWidgetsTest, SetupFormWithAMissingLocationSelectsTheFirst)
{
    // The form needs a location to select, and first() below must not be called on an empty list.
    ASSERT_FALSE(config.getAllOffsetLocations().isEmpty());
    APOSetup setup;
    setup.LocationID = 999;
    sDriverSettings settings;
    settings.detailedSettings = setup.writeToMap();
    APOSetupWidget widget;
    widget.load(deviceId, &settings, config);
    auto *location = widget.findChild<QComboBox *>(QStringLiteral("cmbLocation"));
    EXPECT_TRUE(
        widget.findChild<QRadioButton *>(QStringLiteral("rbSpecificLocation"))->isChecked());
    EXPECT_TRUE(location->isEnabled());
    // An unknown id still counts as a specific location, but the list can only show what exists,
    // so it shows its first entry.
    EXPECT_EQ(location->currentIndex(), 0);
    widget.store(&settings);
    // Storing the form replaces 999 with the id of the location on display, even though the user
    // changed nothing.
    EXPECT_EQ(settings.detailedSettings.value(QStringLiteral("LocationID")).toInt(),
        config.getAllOffsetLocations().first().getId());
}
