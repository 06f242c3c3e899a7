#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>

namespace Tvl::Sp {
class Index;
struct FileEntry;
} // namespace Tvl::Sp

namespace Tvl::MbeProc::SWShared::FileSets {

// The files an import writes for one line (point file, spatial index, hull, track, per-file
// grid) are written under short names in a folder of the run's own inside the program's folder
// in the project folder (a slot per line), and put in place of the line's earlier files together
// as the line's task ends. A record in the run's folder, guarded by the fingerprint of the
// project's index, holds for each line the files it moves and the entry the index is to get: a
// kill while a line moves is undone at the next open, and the entries of lines put in place are
// given to an index that was not saved since. The earlier files go as soon as the line is whole,
// so the import needs the room it needs without the staging. No two runs share a name, whether
// of this program, another instance or another computer sharing the folder.

// The program's folder for staged files in the project folder.
QString stagingFolder(const QString &projectFolder);
// The stem of the staged files of one line in the run's folder (Record::folder).
QString slotPath(const QString &runFolder, int slot);
// Where the product for the target is staged in the slot: short, whatever the target's length.
QString stagedPath(const QString &slot, const QString &target);

// The put-in-places of one import run, appended to the folder's record.
class Record
{
public:
    // The guard is the project's index as it is on the disk.
    Record(const QString &projectFolder, const QString &guard);
    ~Record();
    Record(const Record &) = delete;
    Record &operator=(const Record &) = delete;

    // The slot's staged file of each target over the target, and each file of removed set
    // aside, the entry recorded with them; false with the system's reason, naming the file, when
    // any step fails (a staged file missing too): then the targets, the removed files and the
    // record are as they were, and the staged files are gone.
    bool putInPlace(const QString &slot, const QStringList &targets, const QStringList &removed,
        const Sp::FileEntry &entry, QString *reason);

    // The run's folder and record made before its first line is written, false with the
    // system's reason when they cannot be.
    bool claim(QString *reason) { return begin(reason); }
    // The run's own folder, once claimed.
    QString folder() const { return m_folder; }
    // The run put its last line in place: its record is no longer held, for the save to settle.
    void end() { m_file.close(); }

private:
    bool makeFolder(QString *reason);
    bool begin(QString *reason);
    bool append(const QByteArray &line, QString *reason);
    void cutBackTo(qint64 size);

    QString m_project;
    QString m_folder;
    QString m_guard;
    QFile m_file;
    bool m_made = false;
    bool m_placed = false;
};

// Removes the slot's staged files of the targets.
void discardStaged(const QString &slot, const QStringList &targets);
// This process saved its index with the files its runs put in place: the folders of its runs
// that ended go. Another's runs, killed or running, stay for the open.
void settle(const QString &projectFolder);
// At the open, with the folder's lock held and the index read: of each run that no longer goes
// on, undoes a line a kill cut short, gives the index the entries of the lines put in place
// that it does not hold (not saved since, or saved by another instance that never had them) and
// saves it, and removes the run's folder. True when a file of a record may have changed;
// linesTaken tells whether the index got entries. A line that could not be made whole (its
// files another account's that this one may not move) is left for a later open: notWhole gets
// its point file's name and the system's reason, and then nothing is saved or removed.
bool resolveLeft(const QString &projectFolder, Sp::Index &index,
    const std::function<bool()> &saveIndex, bool *linesTaken = nullptr,
    QStringList *notWhole = nullptr);

// At the open, before resolveLeft: a re-import of the version before, killed after it put its
// files in place and before the index that names them was saved, left its record beside the
// project's files and each earlier file as "<name>.replaced"; the earlier files come back to
// match the index. Only a record guarded by the index as it is on the disk counts, so a user's
// file of that name is left alone. True when a file may have changed.
bool resolveEarlierVersion(const QString &projectFolder, const QString &indexPath);

} // namespace Tvl::MbeProc::SWShared::FileSets
