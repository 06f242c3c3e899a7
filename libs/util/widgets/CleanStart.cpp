#include "util/widgets/CleanStart.h"

#include <QFile>

namespace Tvl::AppUtil {

QString CleanStart::backupPath(const QString &folder, const QString &applicationName, int number)
{
    return folder + QLatin1Char('/') + applicationName + QStringLiteral(".bak")
        + QString::number(number) + QStringLiteral(".ini");
}

bool CleanStart::offer(const QString &folder, const QString &applicationName, bool shiftHeld,
    const std::function<bool()> &userAgrees)
{
    const QString iniPath = folder + QLatin1Char('/') + applicationName + QStringLiteral(".ini");
    if (!shiftHeld || !QFile::exists(iniPath) || !userAgrees())
        return false;
    int number = 1;
    while (number < maxBackups && QFile::exists(backupPath(folder, applicationName, number)))
        ++number;
    return QFile::rename(iniPath, backupPath(folder, applicationName, number));
}

} // namespace Tvl::AppUtil
