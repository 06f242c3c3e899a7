#pragma once

#include "acquisition/drivers/DriverMetaData.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Tvl::OrvixShared {

// The folder that driver files are taken from, in the file system's order.
class DriverFolder
{
public:
    explicit DriverFolder(const QString &path);
    // The folder of the running program.
    static DriverFolder programFolder();

    const QString &path() const { return m_path; }
    QString filePath(const QString &fileName) const;

    // Plug-in files whose name is the key's.
    QStringList filesForKey(const QString &driverKey) const;
    // Every listed driver file that describes itself as a driver in its metadata;
    // nothing is loaded.
    QList<DriverMetaData> listDrivers() const;

private:
    QStringList fileNames() const;

    QString m_path;
};

} // namespace Tvl::OrvixShared
