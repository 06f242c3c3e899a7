#pragma once

#include "acquisition/drivers/DriverFolder.h"

#include <QString>

namespace Tvl::OrvixShared {

class DriverInterface;

// The driver of one device, found by the device's driver key and loaded. A driver
// once loaded stays loaded until the process ends, whatever becomes of the handle.
class DriverPlugin
{
public:
    // Looks in the program folder.
    explicit DriverPlugin(const QString &driverKey);
    DriverPlugin(const QString &driverKey, const DriverFolder &folder);

    const QString &driverKey() const { return m_driverKey; }
    // Null when no driver of that key was found or loaded.
    DriverInterface *driverInterface() const { return m_interface; }
    bool isValid() const { return m_interface != nullptr; }
    // The file the driver came from; empty without one.
    const QString &filePath() const { return m_filePath; }
    // Without a driver: which driver, and why.
    const QString &errorString() const { return m_errorString; }

private:
    void load(const DriverFolder &folder);

    QString m_driverKey;
    DriverInterface *m_interface = nullptr;
    QString m_filePath;
    QString m_errorString;
};

} // namespace Tvl::OrvixShared
