#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/widgets/DiaAddDevice.h"
#include "surveyconfig/widgets/widgetSurveyConfig.h"
#include "testing/WidgetScreenshot.h"

#include <QApplication>
#include <QTimer>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using Tvl::OrvixShared::DriverDescription;
using Tvl::SurveyConfigWidgets::DiaAddDevice;
using Tvl::SurveyConfigWidgets::widgetSurveyConfig;

namespace {

TEST(DiaAddDevice, DriversSortByKindThenNameWithoutKindLast)
{
    QList<DriverDescription> drivers { { QStringLiteral("b.dll"), QStringLiteral("Beta"), 2 },
        { QStringLiteral("z.dll"), QStringLiteral("Zulu"), 0 }, { QStringLiteral("a.dll"), QStringLiteral("alpha"), 2 },
        { QStringLiteral("g.dll"), QStringLiteral("GPS"), 1 }, { QStringLiteral("n.dll"), QStringLiteral("none"), 0 } };
    DiaAddDevice::sortDrivers(drivers);
    QStringList order;
    for (const DriverDescription &driver : drivers)
        order.append(driver.fileName);
    EXPECT_EQ(order.join(QLatin1Char(',')).toStdString(), "g.dll,a.dll,b.dll,n.dll,z.dll");
}

// Keeps the dialog's remembered choices away from the user's own settings; a test program is
// not one of the suite's, so its shared settings file lands in the current folder.
class AddDeviceDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        for (const char *name : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME" }) {
            saved.append(qgetenv(name));
            qputenv(name, home.path().toLocal8Bit());
        }
        previousFolder = QDir::currentPath();
        QDir::setCurrent(home.path());
    }

    void TearDown() override
    {
        QDir::setCurrent(previousFolder);
        int i = 0;
        for (const char *name : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME" })
            qputenv(name, saved.at(i++));
    }

    static void chooseDriver(DiaAddDevice &dialog, const QString &fileName)
    {
        auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("cmbDriver"));
        const int index = combo->findData(fileName);
        ASSERT_GE(index, 0) << fileName.toStdString();
        combo->setCurrentIndex(index);
    }

    QTemporaryDir home;
    QList<QByteArray> saved;
    QString previousFolder;
};

TEST_F(AddDeviceDialog, DriverNamesTheDeviceAndOffersItsSystems)
{
    DiaAddDevice dialog;
    chooseDriver(dialog, QStringLiteral("OrvixDrv_TestEcho.dll"));
    EXPECT_EQ(dialog.getDriverDll().toStdString(), "OrvixDrv_TestEcho.dll");
    EXPECT_EQ(dialog.getDeviceName().toStdString(), "Test Echo Driver");
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("listSystems"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text().toStdString(), "Echo Position");
    const auto chosen = dialog.getSelectedSystems();
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen.at(0).systemKind, 1);
    EXPECT_EQ(chosen.at(1).systemKind, 3);
    EXPECT_EQ(chosen.at(1).name.toStdString(), "Echo Auxiliary");

    list->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(dialog.getSelectedSystems().size(), 1);
    dialog.findChild<QCheckBox *>(QStringLiteral("cbAddSystems"))->setChecked(false);
    EXPECT_TRUE(dialog.getSelectedSystems().isEmpty());
}

TEST_F(AddDeviceDialog, TypedNameSurvivesAnotherDriver)
{
    DiaAddDevice dialog;
    chooseDriver(dialog, QStringLiteral("OrvixDrv_TestEcho.dll"));
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("edtName"));
    name->clear();
    QTest::keyClicks(name, QStringLiteral("Bow GPS"));
    chooseDriver(dialog, QStringLiteral("OrvixDrv_NMEA.dll"));
    EXPECT_EQ(dialog.getDeviceName().toStdString(), "Bow GPS");
}

TEST_F(AddDeviceDialog, CancelRemembersTheDriver)
{
    {
        DiaAddDevice dialog;
        chooseDriver(dialog, QStringLiteral("OrvixDrv_TestEcho.dll"));
        dialog.findChild<QCheckBox *>(QStringLiteral("cbAddSystems"))->setChecked(false);
        dialog.reject();
    }
    DiaAddDevice again;
    EXPECT_EQ(again.getDriverDll().toStdString(), "OrvixDrv_TestEcho.dll");
    EXPECT_FALSE(again.findChild<QCheckBox *>(QStringLiteral("cbAddSystems"))->isChecked());
    EXPECT_TRUE(again.getSelectedSystems().isEmpty());
}

// The vessel and then its ROV: the new device's systems go to the ROV.
TEST_F(AddDeviceDialog, EditorAddsTheChosenDeviceOnTheLastVehicle)
{
    widgetSurveyConfig editor(0xF8);
    Tvl::SurveyConfig::Creator creator;
    Tvl::SurveyConfig::SurveyConfiguration twoVehicles
        = creator.createConfiguration(QStringLiteral("Boat"));
    twoVehicles.vehicles.append(creator.createBasicVehicle(QStringLiteral("ROV")));
    editor.setSurveyConfig(twoVehicles);
    const int32_t before = editor.getSurveyConfig().getMaxDeviceId();
    bool seen = false;
    // The dialog runs modally: answer it once it is up.
    QTimer::singleShot(50, [&seen] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<DiaAddDevice *>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            seen = true;
            auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("cmbDriver"));
            combo->setCurrentIndex(combo->findData(QStringLiteral("OrvixDrv_TestEcho.dll")));
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("edtName"));
            name->clear();
            QTest::keyClicks(name, QStringLiteral("Echo Box"));
            dialog->resize(520, 460);
            Tvl::Testing::screenshot(*dialog, QStringLiteral("surveyconfig_adddevice"));
            dialog->accept();
        }
    });
    editor.addDevice();
    ASSERT_TRUE(seen);
    const Tvl::SurveyConfig::SurveyConfiguration &result = editor.getSurveyConfig();
    ASSERT_EQ(result.getMaxDeviceId(), before + 1);
    const Tvl::SurveyConfig::Devices::Device *device = result.devices.getDevice(before + 1);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->getName().toStdString(), "Echo Box");
    EXPECT_EQ(device->getDllName().toStdString(), "OrvixDrv_TestEcho.dll");
    EXPECT_EQ(result.getSystemsByDevice(before + 1).size(), 2u);
    ASSERT_EQ(result.vehicles.size(), 2);
    const auto fedSystems = [&](const Tvl::SurveyConfig::Vehicle &vehicle) {
        return std::count_if(vehicle.getSystems().begin(), vehicle.getSystems().end(),
            [&](const auto &system) { return system->getDeviceId() == before + 1; });
    };
    EXPECT_EQ(fedSystems(result.vehicles.first()), 0);
    EXPECT_EQ(fedSystems(result.vehicles.last()), 2);
}

} // namespace
