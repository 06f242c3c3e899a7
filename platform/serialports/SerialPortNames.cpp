#include "platform/serialports/SerialPortNames.h"

#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

namespace Tvl::Platform {

namespace {

const QString settingsGroup = QStringLiteral("SerialPorts");

// The port number of a "COM<n>" name, 0 when it is none.
int comPortNumber(const QString &portName)
{
    static const QRegularExpression pattern(QStringLiteral("^COM([1-9][0-9]{0,8})$"));
    const QRegularExpressionMatch match = pattern.match(portName);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

QString serialPortSettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Tarvelin/TarvelinGlobal.ini");
}

QString defaultSerialDevicePath(const QString &portName)
{
    const int number = comPortNumber(portName);
    if (number <= 0) {
        return portName;
    }
    return QStringLiteral("/dev/ttyS%1").arg(number - 1);
}

QString serialDevicePath(const QString &portName, const QString &settingsFile)
{
    QSettings settings(settingsFile, QSettings::IniFormat);
    const QString configured
        = settings.value(settingsGroup + QLatin1Char('/') + portName).toString().trimmed();
    return configured.isEmpty() ? defaultSerialDevicePath(portName) : configured;
}

QString serialDevicePath(const QString &portName)
{
    return serialDevicePath(portName, serialPortSettingsFile());
}

} // namespace Tvl::Platform
