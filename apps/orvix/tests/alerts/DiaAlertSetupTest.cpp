/*
 * Drives the alert set-up dialog without showing it or waiting for a user. A test puts alerts into
 * the fixture's configuration, builds an AnsweredDialog over it, then clicks buttons by object
 * name or writes table cells, and reads the result back through alertSetup(). The subclass answers
 * the dialog's question and collects its error texts, so no message box can stop the run. The
 * configuration must be filled before the dialog is built, since the rows come from it at
 * construction. Settings go to a temporary folder that the fixture sets up first.
 */
#include "modules/alerts/DiaAlertSetup.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "widgets/grid/GridCtrl.h"

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::SurveyConfig::AlertDef;
using Tvl::SurveyConfig::SurveyConfiguration;

namespace {

// The ids tie the tests together: alerts name system 12 as their data id, while "99" matches
// nothing in here and gives a row marked INVALID.
SurveyConfiguration gnssConfiguration()
{
    SurveyConfiguration doc;
    Tvl::SurveyConfig::Vehicle vessel;
    vessel.setId(1);
    vessel.setName(QStringLiteral("Vessel"));
    auto gnss = std::make_shared<Tvl::SurveyConfig::SystemPositioning>();
    gnss->setId(12);
    gnss->setName(QStringLiteral("GNSS"));
    // Must equal the id of the device added below, as this number is the link between the system
    // and its receiver.
    gnss->setDeviceId(5);
    vessel.getSystems().append(gnss);
    doc.vehicles.append(vessel);
    Tvl::SurveyConfig::Devices::Device device;
    device.setId(5);
    device.setName(QStringLiteral("Receiver"));
    device.setDllName(QStringLiteral("NmeaDriver"));
    doc.devices.insertOrReplace(device);
    return doc;
}

// Builds an alert that passes the dialog's check by default, because data id "12" is the GNSS
// system. Pass another data id to get a bad row.
AlertDef ioAlert(int id, const QString &dataId = QStringLiteral("12"))
{
    AlertDef d;
    d.type = 1;
    d.id = id;
    d.dataId = dataId;
    d.useUpperLimit = true;
    d.upperLimit = 2.0;
    return d;
}

class AnsweredDialog : public DiaAlertSetup
{
public:
    using DiaAlertSetup::DiaAlertSetup;
    // False stands for answering No, so a test has to set it before the click on btnDefault that
    // should load the defaults.
    bool loadDefaults = false;
    QStringList errors;

protected:
    bool askLoadDefaults() override { return loadDefaults; }
    void showError(const QString &message) override { errors << message; }
};

class DiaAlertSetupTest : public testing::Test
{
protected:
    // The path has to be set before a QSettings object is created, since existing objects do not
    // follow it. Without this the dialog's saved geometry would land in the settings of whoever
    // runs the tests.
    DiaAlertSetupTest()
    {
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        configuration = gnssConfiguration();
    }

    // Finds the button by its object name, so renaming one in the dialog makes this return null
    // and breaks the tests that click it.
    QPushButton *button(QDialog &dialog, const char *name)
    {
        return dialog.findChild<QPushButton *>(QString::fromLatin1(name));
    }

    void selectRow(DiaAlertSetup &dialog, int row)
    {
        auto *table = dialog.table();
        // Rows widens the one index to its whole row, and ClearAndSelect drops the earlier
        // selection, so a second call moves the selection instead of adding to it.
        table->selectionModel()->select(table->model()->index(row, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    QTemporaryDir settingsDir;
    SurveyConfiguration configuration;
};

} // namespace

TEST_F(DiaAlertSetupTest, OkOnAnEmptyTableGivesNoAlerts)
{
    AnsweredDialog dialog(configuration);
    // Calls accept() directly, which sets result() without an event loop. It also stores the
    // geometry that is looked up below.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.alertSetup().alerts.empty());
    QSettings settings;
    EXPECT_TRUE(settings.contains("DiaAlertSetup/Geometry"));
}

TEST_F(DiaAlertSetupTest, AddOnAnEmptyTableGivesAnIoTimeOutWithIdOne)
{
    AnsweredDialog dialog(configuration);
    button(dialog, "btnAdd")->click();
    ASSERT_EQ(dialog.table()->rowCount(), 1);
    EXPECT_EQ(dialog.table()->cellText(0, 1), "I/O Time-out");
    const auto setup = dialog.alertSetup();
    ASSERT_EQ(setup.alerts.size(), 1u);
    EXPECT_EQ(setup.alerts[0].id, 1);
    EXPECT_EQ(setup.alerts[0].type, 1);
}

TEST_F(DiaAlertSetupTest, AddWithoutSelectionCopiesTheLastRowWithTheNextId)
{
    // The last row has the lower id on purpose: the new id is the highest of all plus one, 7 + 1 =
    // 8, and not the copied row's 4 + 1 = 5.
    configuration.alertSetup.alerts = { ioAlert(7), ioAlert(4) };
    AnsweredDialog dialog(configuration);
    button(dialog, "btnAdd")->click();
    const auto setup = dialog.alertSetup();
    ASSERT_EQ(setup.alerts.size(), 3u);
    EXPECT_EQ(setup.alerts[2].id, 8);
    EXPECT_EQ(setup.alerts[2].dataId, "12");
}

TEST_F(DiaAlertSetupTest, AddWithASelectionCopiesItAndTheLowerCopyGetsANewId)
{
    configuration.alertSetup.alerts = { ioAlert(3), ioAlert(5) };
    AnsweredDialog dialog(configuration);
    selectRow(dialog, 0);
    button(dialog, "btnAdd")->click();
    const auto setup = dialog.alertSetup();
    ASSERT_EQ(setup.alerts.size(), 3u);
    EXPECT_EQ(setup.alerts[0].id, 3);
    EXPECT_EQ(setup.alerts[1].id, 4); // highest above it (3) + 1
    EXPECT_EQ(setup.alerts[2].id, 5);
}

// Row index 2 is reported as row 3, since the message counts from one. The two good rows before it
// add no message of their own.
TEST_F(DiaAlertSetupTest, ABadThirdRowIsReportedAndTheDialogStays)
{
    configuration.alertSetup.alerts = { ioAlert(1), ioAlert(2), ioAlert(3, "99") };
    AnsweredDialog dialog(configuration);
    EXPECT_EQ(dialog.table()->cellText(2, 2), "INVALID");
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(dialog.errors.size(), 1);
    EXPECT_EQ(dialog.errors[0], "Invalid Alert setup found on row 3. Please check it.");
}

TEST_F(DiaAlertSetupTest, SwappedLimitsAreStoredInOrderAndTextReadsAsZero)
{
    AlertDef alert = ioAlert(1);
    configuration.alertSetup.alerts = { alert, alert };
    configuration.alertSetup.alerts[1].id = 2;
    AnsweredDialog dialog(configuration);
    // Columns 3 and 4 hold the lower and upper limit. Row 0 gets 10 and 5 and reads back as 5 and
    // 10; in row 1 "abc" counts as 0, which is already below 3.5, so nothing is swapped.
    dialog.table()->setCellText(0, 3, "10");
    dialog.table()->setCellText(0, 4, "5");
    dialog.table()->setCellText(1, 3, "abc");
    dialog.table()->setCellText(1, 4, "3.5");
    const auto setup = dialog.alertSetup();
    EXPECT_DOUBLE_EQ(setup.alerts[0].lowerLimit, 5.0);
    EXPECT_DOUBLE_EQ(setup.alerts[0].upperLimit, 10.0);
    EXPECT_DOUBLE_EQ(setup.alerts[1].lowerLimit, 0.0);
    EXPECT_DOUBLE_EQ(setup.alerts[1].upperLimit, 3.5);
    EXPECT_TRUE(setup.alerts[0].useUpperLimit);
}

TEST_F(DiaAlertSetupTest, ButtonsFollowTheSelection)
{
    configuration.alertSetup.alerts = { ioAlert(1), ioAlert(2), ioAlert(3) };
    AnsweredDialog dialog(configuration);
    EXPECT_TRUE(button(dialog, "btnAdd")->isEnabled());
    EXPECT_TRUE(button(dialog, "btnDefault")->isEnabled());
    EXPECT_FALSE(button(dialog, "btnRemove")->isEnabled());
    EXPECT_FALSE(button(dialog, "btnUp")->isEnabled());
    EXPECT_FALSE(button(dialog, "btnDown")->isEnabled());
    selectRow(dialog, 0);
    EXPECT_FALSE(button(dialog, "btnUp")->isEnabled());
    EXPECT_TRUE(button(dialog, "btnDown")->isEnabled());
    EXPECT_TRUE(button(dialog, "btnRemove")->isEnabled());
    selectRow(dialog, 2);
    EXPECT_TRUE(button(dialog, "btnUp")->isEnabled());
    EXPECT_FALSE(button(dialog, "btnDown")->isEnabled());
    // Row 2, with id 3, changes places with the row above, so the order becomes 1, 3, 2.
    button(dialog, "btnUp")->click();
    EXPECT_EQ(dialog.alertSetup().alerts[1].id, 3);
}

TEST_F(DiaAlertSetupTest, DefaultsOnlyOnYesAndCancelLeavesTheConfiguration)
{
    configuration.alertSetup.alerts = { ioAlert(5) };
    configuration.alertSetup.beepOnAlert = true;
    // A copy taken before the dialog exists, so that the last comparison would show any edit that
    // reached the configuration despite the cancel.
    const auto before = configuration.alertSetup;
    AnsweredDialog dialog(configuration);
    button(dialog, "btnDefault")->click();
    EXPECT_EQ(dialog.table()->rowCount(), 1);
    dialog.loadDefaults = true;
    button(dialog, "btnDefault")->click();
    const auto setup = dialog.alertSetup();
    ASSERT_FALSE(setup.alerts.empty());
    // Id 1 in place of 5 proves that the old row was replaced and not kept in front of the
    // defaults. The beep option is no part of the defaults and stays on.
    EXPECT_EQ(setup.alerts[0].id, 1);
    EXPECT_EQ(setup.alerts[0].type, 1);
    EXPECT_TRUE(setup.beepOnAlert);
    dialog.reject();
    EXPECT_EQ(configuration.alertSetup, before);
}
