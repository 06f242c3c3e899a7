#pragma once

#include <QString>
#include <QStringList>

// Serial ports keep the names "COM" and a number in configurations and texts;
// here each name maps to the device that serves it on this system.
namespace Tvl::Platform {

// The suite's global settings file; its key "SerialPorts/COM<n>" names the
// device of port n where the default does not fit.
QString serialPortSettingsFile();

// "COM<n>" gives /dev/ttyS<n-1>; any other name is taken as a device path
// and comes back unchanged.
QString defaultSerialDevicePath(const QString &portName);

// The device of a port name: the setting of the given file when it holds
// one, else the default.
QString serialDevicePath(const QString &portName, const QString &settingsFile);
QString serialDevicePath(const QString &portName);

// The "COM<n>" names under which the given devices are offered, ascending by n: a device
// /dev/ttyS<k> gives COM<k+1> unless the settings send that port elsewhere, and a port the
// settings send to one of the devices or to any existing path is offered too.
QStringList comPortNames(const QStringList &devicePaths, const QString &settingsFile);
QStringList comPortNames(const QStringList &devicePaths);

} // namespace Tvl::Platform
