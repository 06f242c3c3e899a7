#include "acquisition/drivers/DriverFolder.h"

#include "acquisition/drivers/DriverFileNames.h"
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
        // Reads the file's metadata section; the library stays unloaded.
        const QPluginLoader loader(filePath(name));
        QString reason;
        if (auto metaData = DriverMetaData::fromPluginMetaData(loader.metaData(), name, &reason))
            drivers.append(*metaData);
        else
            qCDebug(lcDrivers) << "Not listed:" << filePath(name) << reason;
    }
    return drivers;
}

QStringList DriverFolder::fileNames() const
{
    return QDir(m_path).entryList(QDir::Files, QDir::Unsorted);
}

} // namespace Tvl::OrvixShared
