#pragma once

#include "acquisition/drivers/DriverDescription.h"
#include "acquisition/drivers/DriverFolder.h"

#include <QList>
#include <QStringList>

// Lists of the drivers in a folder, read from their metadata without loading them.
namespace Tvl::OrvixShared {

// In folder order; the editor sorts them and puts kind 0 last.
QList<DriverDescription> driverDescriptions();
QList<DriverDescription> driverDescriptions(const DriverFolder &folder);

// Appends one driver key and one display name per driver.
void listDriverPlugins(QStringList &fileNames, QStringList &displayNames);
void listDriverPlugins(
    const DriverFolder &folder, QStringList &fileNames, QStringList &displayNames);

} // namespace Tvl::OrvixShared
