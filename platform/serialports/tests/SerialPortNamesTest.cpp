#include "platform/serialports/SerialPortNames.h"

#include <QFile>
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

namespace {

TEST(SerialPortNamesTest, DevicesAreOfferedUnderTheirComNames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("global.ini"));
    const QString pty = dir.filePath(QStringLiteral("pty7"));
    QFile(pty).open(QIODevice::WriteOnly);
    {
        QSettings settings(file, QSettings::IniFormat);
        // COM2 is sent to a pseudo-terminal, COM9 to a device that is not there.
        settings.setValue(QStringLiteral("SerialPorts/COM2"), pty);
        settings.setValue(QStringLiteral("SerialPorts/COM9"), dir.filePath(QStringLiteral("gone")));
    }
    const QStringList devices = { QStringLiteral("/dev/ttyS11"), QStringLiteral("/dev/ttyS0"),
        QStringLiteral("/dev/ttyS1"), QStringLiteral("/dev/ttyUSB0") };
    // ttyS1 is no longer COM2's device; ttyUSB0 has no COM number of its own.
    const QStringList expected
        = { QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM12") };
    EXPECT_EQ(Tvl::Platform::comPortNames(devices, file), expected);
}

} // namespace
