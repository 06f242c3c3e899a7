#include "platform/serialports/SerialPortNames.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <map>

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

QStringList comPortNames(const QStringList &devicePaths, const QString &settingsFile)
{
    static const QRegularExpression ttyS(QStringLiteral("^/dev/ttyS([0-9]{1,8})$"));
    std::map<int, QString> ports;
    for (const QString &device : devicePaths) {
        const QRegularExpressionMatch match = ttyS.match(device);
        if (!match.hasMatch())
            continue;
        const int number = match.captured(1).toInt() + 1;
        const QString name = QStringLiteral("COM%1").arg(number);
        if (serialDevicePath(name, settingsFile) == device)
            ports[number] = name;
    }
    QSettings settings(settingsFile, QSettings::IniFormat);
    settings.beginGroup(settingsGroup);
    for (const QString &name : settings.childKeys()) {
        const int number = comPortNumber(name);
        if (number <= 0)
            continue;
        const QString device = settings.value(name).toString().trimmed();
        if (!device.isEmpty() && (devicePaths.contains(device) || QFileInfo::exists(device)))
            ports[number] = name;
    }
    QStringList names;
    for (const auto &entry : ports)
        names.append(entry.second);
    return names;
}

QStringList comPortNames(const QStringList &devicePaths)
{
    return comPortNames(devicePaths, serialPortSettingsFile());
}

} // namespace Tvl::Platform
