#pragma once

#include <QFileInfo>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// The rules a new project's name and parent folder follow, whoever names the project (the
// add-files wizard, a start-up script): the name becomes a folder and the names of its files.
namespace ProjectNames {

// Why the name cannot be a folder of its own in the parent (empty, dots alone, a separator);
// empty when it can. Every caller's rule.
QString pathFault(const QString &name);
// Why the wizard takes no project of the name (also characters Windows refuses); empty when it can.
QString nameFault(const QString &name);
// The name less the characters no Windows file name may hold, and trimmed.
QString cleanedName(const QString &name);
// The name a script's project gets in the folder: its own where the disk takes it as a folder's
// name, else the cleaned one where the disk takes that; the name itself when neither is taken.
QString diskName(const QString &parentFolder, const QString &name);
// Why the disk of the folder cannot carry the files of a project of the name: the longest name a
// project writes, the name and ".index.XXXXXX" (a save's new index), must fit the disk's limit.
// Empty when it fits or the folder takes no files at all (said by the steps that write).
QString lengthFault(const QString &folder, const QString &name);
// Why no project of the name can be made in the folder; empty when it can.
QString folderFault(const QString &parentFolder, const QString &name);
// Why no project can be made below the folder: a "\\" in its path, which the suite's paths take
// for a separator, so that its files would be looked for elsewhere. Empty when it can.
QString parentFault(const QString &parentFolder);
// The same for a project there already, whose index is at the path; empty when it can be opened.
QString openFault(const QString &indexPath);
// The folder holds a project of the name (on a disk that ignores case, of any spelling of it).
bool projectExists(const QString &parentFolder, const QString &name);
// A free name in the folder: the name itself, or its digits replaced by 1, 2, 3, ...
QString freeName(const QString &parentFolder, const QString &name);

// What the place of a new project held before it was made, so that a project that was made but
// took nothing goes again without a trace, and without touching what was there before.
class NewProjectPlace
{
public:
    NewProjectPlace(const QString &parentFolder, const QString &name);
    // The entries of the project's folder made since that the project makes (by their names),
    // then each folder made for it, when empty.
    void removeWhatWasMade(const std::function<bool(const QFileInfo &)> &projectMade) const;
    // The project's folder was not there.
    bool madeFolder() const { return !m_made.isEmpty(); }

private:
    QString m_folder;
    // The folders that were not there, the project's first.
    QStringList m_made;
    // As the disk tells names apart: case-folded where it ignores case.
    QSet<QString> m_entriesBefore;
    bool m_foldsCase = true;
};

} // namespace ProjectNames
