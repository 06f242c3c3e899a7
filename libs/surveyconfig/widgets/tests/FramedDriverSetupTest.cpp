// The set-up page of every driver beside the program (Advanced Settings... of a device), on the
// screens of laptops framed by a window manager: the frame and every button on the screen.

#include "FramedScreenTests.h"

#include "acquisition/drivers/DriverDiscovery.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/widgets/widgetDevice.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <iostream>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;

namespace {

class DriverSetupOnFramedScreen : public Tvl::Testing::OnFramedScreen
{
};

// A vessel with one serial device of the driver.
SurveyConfiguration configWith(const QString &driver)
{
    SurveyConfiguration config = Creator().createConfiguration(QStringLiteral("Boat"));
    Devices::Device device;
    device.setId(3);
    device.setName(QStringLiteral("Device"));
    device.setDllName(driver);
    Devices::sPortProperties serial;
    serial.connectionType = Devices::ConnectionSerial;
    serial.serialPortNumber = 3;
    serial.portId = 3;
    device.setPortProperties(serial);
    config.devices.insertOrReplace(device);
    config.prepareAfterLoad();
    return config;
}

} // namespace

TEST(DriverSetupFramedTest, EveryDriversSetupPageFitsLaptopScreensOnceFramed)
{
    Tvl::Testing::expectPassOnFramedScreens(QStringLiteral("DriverSetupOnFramedScreen.*"));
}

TEST_F(DriverSetupOnFramedScreen, EveryDriversSetupPage)
{
    QStringList keys;
    QStringList names;
    Tvl::OrvixShared::listDriverPlugins(keys, names);
    int opened = 0;
    for (const QString &key : keys) {
        // The test drivers beside the tests are no user's.
        if (key.contains(QLatin1String("Fake")) || key.contains(QLatin1String("TestEcho")))
            continue;
        SCOPED_TRACE(key.toStdString());
        SurveyConfiguration config = configWith(key);
        widgetDevice page(&config, 0xF8, nullptr);
        page.setItem(config.devices.getDevice(3));
        auto *button = page.findChild<QPushButton *>(QStringLiteral("btnDriverSettings"));
        ASSERT_NE(button, nullptr);
        if (!button->isEnabled())
            continue;
        ::testing::AssertionResult fits = ::testing::AssertionFailure() << "no set-up page was shown";
        bool seen = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                box->reject();
                return;
            }
            auto *dialog = qobject_cast<QDialog *>(modal);
            if (!dialog || seen)
                return;
            seen = true;
            poll.stop();
            fits = Tvl::Testing::framedOnScreen(*dialog, shot(key.section(QLatin1Char('.'), 0, 0)));
            dialog->reject();
        });
        poll.start();
        button->click();
        poll.stop();
        EXPECT_TRUE(fits);
        opened += seen ? 1 : 0;
    }
    std::cout << opened << " set-up pages of " << keys.size() << " drivers\n";
    EXPECT_GT(opened, 0);
}
