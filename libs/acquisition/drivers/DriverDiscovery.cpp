#include "acquisition/drivers/DriverDiscovery.h"

namespace Tvl::OrvixShared {

QList<DriverDescription> driverDescriptions()
{
    return driverDescriptions(DriverFolder::programFolder());
}

QList<DriverDescription> driverDescriptions(const DriverFolder &folder)
{
    QList<DriverDescription> descriptions;
    for (const DriverMetaData &driver : folder.listDrivers())
        descriptions.append({ driver.key, driver.name, driver.systemKind });
    return descriptions;
}

void listDriverPlugins(QStringList &fileNames, QStringList &displayNames)
{
    listDriverPlugins(DriverFolder::programFolder(), fileNames, displayNames);
}

void listDriverPlugins(
    const DriverFolder &folder, QStringList &fileNames, QStringList &displayNames)
{
    for (const DriverMetaData &driver : folder.listDrivers()) {
        fileNames.append(driver.key);
        displayNames.append(driver.name);
    }
}

} // namespace Tvl::OrvixShared
