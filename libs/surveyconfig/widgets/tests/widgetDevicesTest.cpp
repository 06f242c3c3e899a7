#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/widgets/widgetDevices.h"

#include <QTableWidget>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;

namespace {

Devices::Device device(int id, const char *name, const char *driver, bool active)
{
    Devices::Device d;
    d.setId(id);
    d.setName(QLatin1String(name));
    d.setDllName(QLatin1String(driver));
    d.setEnabled(active);
    return d;
}

TEST(widgetDevices, RowsInIdOrderWithDriverAndPort)
{
    SurveyConfiguration config;
    Devices::Device gps = device(5, "GPS", "OrvixDrv_NMEA.dll", true);
    Devices::sPortProperties serial;
    serial.connectionType = Devices::ConnectionSerial;
    serial.serialPortNumber = 3;
    gps.setPortProperties(serial);
    config.devices.insertOrReplace(gps);
    config.devices.insertOrReplace(device(2, "NMEA Driver", "OrvixDrv_Missing.dll", false));
    Devices::Device shared = device(9, "Snooper", "OrvixDrv_NMEA.dll", true);
    Devices::sPortProperties snoop;
    snoop.connectionType = Devices::ConnectionSnoop;
    snoop.networkPorts = { 5 };
    shared.setPortProperties(snoop);
    config.devices.insertOrReplace(shared);

    widgetDevices page(&config, 0xF8, nullptr);
    EXPECT_EQ(page.pageTitle().toStdString(), "Devices");
    page.setItem(&config.devices);
    auto *table = page.findChild<QTableWidget *>(QStringLiteral("tableDevices"));
    ASSERT_EQ(table->rowCount(), 3);
    auto text = [table](int row, int column) { return table->item(row, column)->text().toStdString(); };
    EXPECT_EQ(text(0, 0), "NMEA Driver[NOT ACTIVE]");
    EXPECT_EQ(text(0, 1), "????");
    EXPECT_EQ(text(1, 0), "GPS");
    EXPECT_EQ(text(1, 2), "COM3:9600,0,8,1");
    EXPECT_EQ(text(2, 0), "Snooper");
    EXPECT_EQ(text(2, 2), "Shared with GPS");

    config.devices.removeDevice(5);
    page.setItem(&config.devices);
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(text(1, 2), "Shared with ????");
}

} // namespace
