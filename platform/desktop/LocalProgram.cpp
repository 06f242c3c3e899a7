#include "platform/desktop/LocalProgram.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace Tvl::Platform {

QString localProgramName(const QString &windowsName)
{
#ifdef Q_OS_WIN
    return windowsName;
#else
    return QFileInfo(windowsName).completeBaseName();
#endif
}

QString programBesideThis(const QString &windowsName)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/')
        + localProgramName(windowsName);
}

} // namespace Tvl::Platform
