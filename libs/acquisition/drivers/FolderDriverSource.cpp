#include "acquisition/drivers/FolderDriverSource.h"

#include "acquisition/drivers/DriverPlugin.h"

namespace Tvl::OrvixShared {

FolderDriverSource::FolderDriverSource()
    : m_folder(DriverFolder::programFolder())
{ }

FolderDriverSource::FolderDriverSource(const DriverFolder &folder)
    : m_folder(folder)
{ }

const DriverInterface *FolderDriverSource::findDriver(const QString &driverKey) const
{
    return DriverPlugin(driverKey, m_folder).driverInterface();
}

} // namespace Tvl::OrvixShared
