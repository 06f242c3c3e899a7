#include "mainwindow/HostEnvironment.h"

#include "util/TimeConversion.h"
#include "util/widgets/SystemResources.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

bool HostEnvironment::folderExists(const QString &folder) const
{
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

bool HostEnvironment::isFolderWritable(const QString &folder) const
{
    if (!folderExists(folder))
        return false;
    // Permission bits do not tell about ACLs or read-only mounts; a real file does.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("write_probe_XXXXXX.tmp")));
    return probe.open();
}

bool HostEnvironment::isUserAdmin() const
{
#ifdef Q_OS_UNIX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

bool HostEnvironment::isSystemTimeSyncOn() const
{
    return Tvl::Util::isWindowsTimeSyncOn();
}

qint64 HostEnvironment::availableDiskSpace(const QString &path) const
{
    return qint64(Tvl::AppUtil::availableDiskSpace(path));
}
