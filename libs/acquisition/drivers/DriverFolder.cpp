#include "acquisition/drivers/DriverFolder.h"

#include "acquisition/drivers/DriverFileNames.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

namespace Tvl::OrvixShared {

DriverFolder::DriverFolder(const QString &path)
    : m_path(path)
{ }

DriverFolder DriverFolder::programFolder()
{
    return DriverFolder(QCoreApplication::applicationDirPath());
}

QString DriverFolder::filePath(const QString &fileName) const
{
    return QDir(m_path).absoluteFilePath(fileName);
}

QStringList DriverFolder::filesForKey(const QString &driverKey) const
{
    QStringList matching;
    for (const QString &name : fileNames()) {
        if (DriverFileNames::isPluginFile(name) && DriverFileNames::namesMatch(driverKey, name))
            matching.append(name);
    }
    return matching;
}

QList<DriverMetaData> DriverFolder::listDrivers() const
{
    QList<DriverMetaData> drivers;
    for (const QString &name : fileNames()) {
        if (!DriverFileNames::isListedDriverFile(name))
            continue;
        QPluginLoader loader(filePath(name));
        QString reason;
        auto metaData = DriverMetaData::fromPluginMetaData(loader.metaData(), name, &reason);
        if (!metaData) {
            qCDebug(lcDrivers) << "Not listed:" << filePath(name) << reason;
            continue;
        }
        // A module may carry the metadata without being a driver: only one that
        // offers the interface is listed. The library stays loaded, as the host
        // loads the listed drivers anyway.
        if (!qobject_cast<DriverInterface *>(loader.instance())) {
            qCDebug(lcDrivers) << "Not listed:" << filePath(name)
                               << "does not offer the driver interface" << loader.errorString();
            continue;
        }
        drivers.append(*metaData);
    }
    return drivers;
}

QStringList DriverFolder::fileNames() const
{
    return QDir(m_path).entryList(QDir::Files, QDir::Unsorted);
}

} // namespace Tvl::OrvixShared
