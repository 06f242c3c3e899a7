/*
 * Holds what is needed around an export: a check of the output path beforehand, a clean-up of the
 * files afterwards, and the storing of dialog settings. For the clean-up, fileBefore must record a
 * path before the run opens it; leftAsItWas later compares that record with a fresh one.
 */
#include "export/ExportOutputs.h"

#include "widgets/paths/PathWidget.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace ExportOutputs {

QString pathProblem(const QString &path, bool singleFile)
{
    if (singleFile) {
        if (path.isEmpty())
            return QStringLiteral("Please select a file name.");
        // A bare name without a folder gives ".", the current directory, which is then the one
        // checked.
        const QString folder = QFileInfo(path).path();
        if (!QDir(folder).exists())
            return QStringLiteral("The folder '") + folder + QStringLiteral("' does not exist.");
        // The base name ends at the first dot, so a name such as ".xyz" has none and is refused.
        if (QFileInfo(path).baseName().isEmpty())
            return QStringLiteral("The file name is invalid");
        return QString();
    }
    if (path.isEmpty())
        return QStringLiteral("Please select a folder for the export.");
    if (!QDir(path).exists())
        return QStringLiteral("The folder '") + path + QStringLiteral("' does not exist.");
    return QString();
}

void removeEmptyFiles(std::set<QString> &files)
{
    for (auto it = files.begin(); it != files.end();) {
        const QFileInfo info(*it);
        if (info.exists() && info.size() > 0) {
            ++it;
            continue;
        }
        if (info.exists())
            QFile::remove(*it);
        // Erasing returns the next position, so the loop must not advance again. A path with no
        // file behind it is dropped here as well.
        it = files.erase(it);
    }
}

FileBefore fileBefore(const QString &path)
{
    const QFileInfo info(path);
    FileBefore state;
    state.exists = info.isFile();
    if (state.exists) {
        state.size = info.size();
        state.modified = info.lastModified();
        QFile file(path);
        // A file that cannot be opened keeps an empty hash, and size and time still count in the
        // comparison.
        if (file.open(QIODevice::ReadOnly))
            state.headHash = QCryptographicHash::hash(file.read(64 * 1024), QCryptographicHash::Sha1);
    }
    return state;
}

bool leftAsItWas(const QString &path, const std::map<QString, FileBefore> &before)
{
    const auto was = before.find(path);
    if (was == before.end() || !was->second.exists)
        return false;
    const FileBefore now = fileBefore(path);
    return now.exists && now.size == was->second.size && now.modified == was->second.modified
        && now.headHash == was->second.headHash;
}

void removeFilesWithoutPoints(std::set<QString> &files, const std::map<QString, qint64> &points,
    const std::map<QString, FileBefore> &before)
{
    for (auto it = files.begin(); it != files.end();) {
        // Must come before the points are looked at: an untouched earlier file received none and
        // would otherwise be deleted.
        if (leftAsItWas(*it, before)) {
            it = files.erase(it);
            continue;
        }
        const auto counted = points.find(*it);
        if (counted != points.end() && counted->second > 0) {
            ++it;
            continue;
        }
        if (QFileInfo::exists(*it))
            QFile::remove(*it);
        it = files.erase(it);
    }
    // A file can have been given points and still be missing or have no content; this second pass
    // takes those out.
    removeEmptyFiles(files);
}

void saveDialogSettings(const QDialog &dialog, const Tvl::Widgets::PathWidget &chooser, const QString &name)
{
    QSettings settings;
    chooser.saveSettings(settings, name);
    settings.setValue(name + QStringLiteral("/geometry"), dialog.saveGeometry());
}

void saveDialogGeometry(const QDialog &dialog, const QString &name)
{
    QSettings().setValue(name + QStringLiteral("/geometry"), dialog.saveGeometry());
}

} // namespace ExportOutputs
