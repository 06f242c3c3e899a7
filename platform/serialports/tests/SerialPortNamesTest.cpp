#include "platform/serialports/SerialPortNames.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Tvl::Platform::defaultSerialDevicePath;
using Tvl::Platform::serialDevicePath;

TEST(SerialPortNamesTest, ComNumbersMapToTheSystemsSerialDevices)
{
    const struct
    {
        const char *name;
        const char *path;
    } cases[] = {
        { "COM1", "/dev/ttyS0" },
        { "COM3", "/dev/ttyS2" },
        { "COM12", "/dev/ttyS11" },
        // Not a port number: taken as a device path.
        { "COM0", "COM0" },
        { "com3", "com3" },
        { "COM3x", "COM3x" },
        { "/dev/ttyUSB0", "/dev/ttyUSB0" },
        { "", "" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(defaultSerialDevicePath(QString::fromLatin1(c.name)), QString::fromLatin1(c.path))
            << c.name;
    }
}

TEST(SerialPortNamesTest, SettingsOverrideSinglePorts)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("TarvelinGlobal.ini"));
    {
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue(QStringLiteral("SerialPorts/COM3"), QStringLiteral("/tmp/pty-a"));
        settings.setValue(QStringLiteral("SerialPorts/COM4"), QStringLiteral("  "));
    }
    EXPECT_EQ(serialDevicePath(QStringLiteral("COM3"), file), QStringLiteral("/tmp/pty-a"));
    // A blank entry and a missing one keep the default.
    EXPECT_EQ(serialDevicePath(QStringLiteral("COM4"), file), QStringLiteral("/dev/ttyS3"));
    EXPECT_EQ(serialDevicePath(QStringLiteral("COM5"), file), QStringLiteral("/dev/ttyS4"));
    EXPECT_EQ(serialDevicePath(QStringLiteral("COM5"), folder.filePath(QStringLiteral("none.ini"))),
        QStringLiteral("/dev/ttyS4"));
}

TEST(SerialPortNamesTest, SettingsFileIsTheSuitesGlobalFile)
{
    EXPECT_TRUE(Tvl::Platform::serialPortSettingsFile().endsWith(
        QStringLiteral("/Tarvelin/TarvelinGlobal.ini")));
}

} // namespace
