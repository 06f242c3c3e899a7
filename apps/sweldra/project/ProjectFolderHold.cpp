#include "project/ProjectFolderHold.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ProjectFolderHold::~ProjectFolderHold()
{
    release();
}

bool ProjectFolderHold::hold(const QString &folder)
{
    release();
    m_handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_handle < 0)
        return false;
    m_path = folder;
    return true;
}

void ProjectFolderHold::release()
{
    if (m_handle >= 0)
        ::close(m_handle);
    m_handle = -1;
    m_path.clear();
}

bool ProjectFolderHold::isAtPath() const
{
    if (m_handle < 0)
        return true;
    struct stat held { };
    struct stat atPath { };
    return ::fstat(m_handle, &held) == 0
        && ::stat(QFile::encodeName(m_path).constData(), &atPath) == 0
        && held.st_dev == atPath.st_dev && held.st_ino == atPath.st_ino;
}

QString ProjectFolderHold::pathOf(const QString &name) const
{
    if (m_handle < 0)
        return QString();
    const QString held = QStringLiteral("/proc/self/fd/%1").arg(m_handle);
    return QFileInfo(held).isDir() ? held + QLatin1Char('/') + name : QString();
}
