#include "mainwindow/WindowTitle.h"

#include <QFileInfo>

namespace WindowTitle {

const char *const replayPrefix = "REPLAY - ";
const char *const remoteDisplayPrefix = "REMOTE DISPLAY - ";

QString forConfiguration(const QString &configurationPath, bool fileExists, bool replaying,
    bool remoteDisplay, const QString &applicationName)
{
    const QString fileName = QFileInfo(configurationPath).fileName();
    const QString suffix = QStringLiteral(" - ") + applicationName;
    if (fileExists) {
        QString prefix;
        if (replaying)
            prefix = QString::fromLatin1(replayPrefix);
        else if (remoteDisplay)
            prefix = QString::fromLatin1(remoteDisplayPrefix);
        return prefix + fileName + suffix;
    }
    const QString name = configurationPath.isEmpty() ? QStringLiteral("Untitled")
                                                     : fileName + QStringLiteral("FILE NOT FOUND");
    return name + suffix;
}

QString withRemoteDisplayPrefix(const QString &title)
{
    const QString prefix = QString::fromLatin1(remoteDisplayPrefix);
    return title.contains(prefix) ? title : prefix + title;
}

QString withoutRemoteDisplayPrefix(const QString &title)
{
    QString result = title;
    return result.remove(QString::fromLatin1(remoteDisplayPrefix));
}

} // namespace WindowTitle
