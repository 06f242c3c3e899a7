#include "acquisition/drivers/DriverFileNames.h"

#include <algorithm>

namespace Tvl::OrvixShared::DriverFileNames {

QString prefix()
{
    return QStringLiteral("OrvixDrv_");
}

QString configurationSuffix()
{
    return QStringLiteral(".dll");
}

QString localSuffix()
{
#ifdef Q_OS_WIN
    return QStringLiteral(".dll");
#else
    return QStringLiteral(".so");
#endif
}

QString baseName(const QString &nameOrPath)
{
    const int slash = std::max(
        nameOrPath.lastIndexOf(QLatin1Char('/')), nameOrPath.lastIndexOf(QLatin1Char('\\')));
    QString name = nameOrPath.mid(slash + 1);
    for (const QString &suffix : { configurationSuffix(), localSuffix() }) {
        if (name.endsWith(suffix, Qt::CaseInsensitive)) {
            name.chop(suffix.size());
            break;
        }
    }
    return name;
}

QString driverKey(const QString &nameOrPath)
{
    return baseName(nameOrPath) + configurationSuffix();
}

QString localFileName(const QString &driverKey)
{
    return baseName(driverKey) + localSuffix();
}

bool namesMatch(const QString &first, const QString &second)
{
    const QString firstBase = baseName(first);
    return !firstBase.isEmpty() && firstBase.compare(baseName(second), Qt::CaseInsensitive) == 0;
}

bool isPluginFile(const QString &fileName)
{
    return fileName.size() > localSuffix().size()
        && fileName.endsWith(localSuffix(), Qt::CaseInsensitive);
}

bool isListedDriverFile(const QString &fileName)
{
    return fileName.size() > prefix().size() + localSuffix().size()
        && fileName.startsWith(prefix(), Qt::CaseInsensitive)
        && fileName.endsWith(localSuffix(), Qt::CaseSensitive);
}

} // namespace Tvl::OrvixShared::DriverFileNames
