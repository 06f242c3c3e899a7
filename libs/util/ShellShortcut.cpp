#include "util/ShellShortcut.h"

#include "util/FilePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace Tvl::Util {

QString userLinksFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return QString();
    const QString folder = data + QStringLiteral("/Tarvelin/Links");
    QDir().mkpath(folder);
    return folder;
}

bool ShellShortcut::create() const
{
    const QString folder = userLinksFolder();
    if (folder.isEmpty() || target.isEmpty() || linkName.isEmpty()
        || QFileInfo(linkName).fileName() != linkName)
        return false;
    const QString link = joinPath(folder, linkName);
    const QFileInfo existing(link);
    if (existing.exists() || existing.isSymLink())
        QFile::remove(link);
    return QFile::link(QFileInfo(target).absoluteFilePath(), link);
}

} // namespace Tvl::Util
