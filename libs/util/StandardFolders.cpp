#include "util/StandardFolders.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace Tvl::Util {

QString documentsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder.isEmpty() ? QDir::homePath() : folder;
}

QString makeFolder(const QString &folder)
{
    if (folder.isEmpty())
        return QStringLiteral("No folder is named");
    if (QFileInfo(folder).isDir())
        return QString();
    std::error_code error;
    std::filesystem::create_directories(
        std::filesystem::path(QFile::encodeName(folder).toStdString()), error);
    if (!error && QFileInfo(folder).isDir())
        return QString();
    const QString reason = error ? QString::fromLocal8Bit(error.message().c_str())
                                 : QStringLiteral("a file of that name is in the way");
    return QStringLiteral("The folder %1 cannot be made: %2")
        .arg(QDir::toNativeSeparators(folder), reason);
}

QString madeDocumentsFolder(QString *newProblem)
{
    const QString folder = documentsFolder();
    const QString problem = makeFolder(folder);
    if (problem.isEmpty())
        return folder;
    // Once a process: the folder is asked for at every file dialog.
    static QMutex mutex;
    static QSet<QString> told;
    {
        const QMutexLocker lock(&mutex);
        if (told.contains(folder))
            return folder;
        told.insert(folder);
    }
    qWarning().noquote() << problem;
    if (newProblem)
        *newProblem = problem;
    return folder;
}

} // namespace Tvl::Util
