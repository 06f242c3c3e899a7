#include "shell/DetachedProgramStarter.h"

#include <QProcess>

bool DetachedProgramStarter::startDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}
