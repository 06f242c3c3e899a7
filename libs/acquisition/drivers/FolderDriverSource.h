#pragma once

#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/IDriverSource.h"

namespace Tvl::OrvixShared {

// Drivers loaded from the plug-in files of a folder; a loaded driver stays loaded,
// so the interfaces it answers stay valid until the process ends.
class FolderDriverSource : public IDriverSource
{
public:
    // The program folder.
    FolderDriverSource();
    explicit FolderDriverSource(const DriverFolder &folder);

    const DriverInterface *findDriver(const QString &driverKey) const override;

private:
    DriverFolder m_folder;
};

} // namespace Tvl::OrvixShared
