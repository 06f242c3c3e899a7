#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <set>

// File name and path helpers. "Extension" is the text after the last "." of the whole
// text, also when that "." lies in a folder name. Paths built with joinPath are in Qt's
// clean form with "/" separators; "\" counts as a separator too, as in the suite's files.
namespace Tvl::Util {

// Names, extensions and file-dialog filters

// The text after the last "." when that "." is at position 1 or later, else empty.
QString fileExtension(const QString &name);
// Cuts at the last "." wherever it is, the first character included.
void removeExtension(QString &name);
QString withoutExtension(const QString &name);
// With the flag set, a path that has an extension comes back unchanged; otherwise the text
// from the last "." (at position 1 or later) is replaced by "." and the extension, which
// is appended when there is no such ".". The extension is given without a dot.
QString withExtension(const QString &path, const QString &extension, bool keepExisting);
// "grid.tif" with "_2" gives "grid_2.tif".
QString insertBeforeExtension(const QString &name, const QString &insertion);
// The first filter holding "*." and the file's suffix, ignoring case; "" when none does.
QString filterForSuffix(const QString &fileName, const QStringList &filters);
// The same for a filter text of the form "A (*.a);;B (*.b)".
QString filterForFile(const QString &fileName, const QString &filterText);

// Paths

// Qt's clean form of folder + "/" + name.
QString joinPath(const QString &folder, const QString &name);
// An extension that begins with "." is appended as it is, any other after a ".".
QString joinPathExt(const QString &folder, const QString &baseName, const QString &extension);
// Same separators and letters regardless of case; ".." is not resolved.
bool samePath(const QString &a, const QString &b);
// One spelling of a file or folder however it is reached (a symbolic link on the way, "..", a
// trailing slash, another case of a name on a disk that ignores case): its canonical path with
// each name as its folder lists it; the path as given where it has none.
QString onDiskSpelling(const QString &path);
// The name as the folder lists it: the entry that differs from name in case alone where the
// folder has no entry of that very name, else name.
QString listedSpelling(const QString &folder, const QString &name);

// A folder under parent that no other account can write or plant first, for a program's own
// files in a folder every account writes (the temporary folder): parent/name-<user id>, made
// when missing, this account's alone and no link; where another account took that name, the
// folder of a unique name made so before (parent/name-<user id>-XXXXXX, this account's alone),
// else a new one (or, told so, none). Empty when none can be made.
QString accountFolder(const QString &parent, const QString &name, bool uniqueWhenTaken = true);
// "%1 belongs to the account %2" where the file (or folder, or link) is another account's;
// empty otherwise. For a refusal's reason: in a folder every account writes, another
// account's file is not replaced even where its rights let it be written.
QString otherAccountNote(const QString &path);

// Names for new files and folders. The existence checks are not atomic with a later
// creation by the caller.

// The path itself when nothing of that name exists, else the first free of
// base + separator + 1, 2, ... with the suffix, in the absolute folder.
QString uniqueFileName(const QString &path, const QString &separator = QString());
// parent/name when no such folder exists, else the first free parent/name1, name2, ...
QString uniqueFolderName(const QString &parentFolder, const QString &name);
// Deletes what a plain listing of the folder shows (no hidden or system entries): its files,
// then its sub-folders with all their content. Links are removed, never followed, so nothing
// outside the folder is touched. The folder itself stays; what cannot be deleted is left.
void clearFolder(const QString &folder);

// "yyyyMMdd_hhmmss", then "_" + label and "." + extension when they are not empty.
QString formatTimeStampedName(
    const QDateTime &dateTime, const QString &label, const QString &extension);
QString timeStampedName(const QString &label, const QString &extension, bool utc);
QString timeStampedNameAt(double secondsSince1970, const QString &label, const QString &extension);

// File-name checks

// Trimmed, without : * ? " < > | / \ and without control and non-Latin-1 characters.
QString sanitizeFileName(const QString &name);
// Not empty and unchanged by sanitizeFileName.
bool isValidFileName(const QString &name);
// The characters sanitizeFileName would remove, each once and quoted: "':' '*'".
// The characters that are never allowed anywhere in a file name (controls, separators and
// those Windows refuses), each once; blanks are allowed.
QString forbiddenFileNameChars(const QString &name);
QString invalidFileNameChars(const QString &name);

// Access checks and attributes

// The existing file opens for reading and writing and no other process holds a lock on it.
bool isFileWritable(const QString &path);
// A temporary file can be made in the folder.
// Whether another process has the file open, asked by taking a write lease for a moment
// (refused while any other descriptor is open). Leases work on local disks; a file of another
// account is Refused (only its owner may take one), whether open or not; elsewhere the answer
// is Unsupported.
enum class WriteLease
{
    Granted,
    Busy,
    Refused,
    Unsupported
};
WriteLease probeWriteLease(const QString &path);
bool isFolderWritable(const QString &folder);
// The file's permissions grant the effective user reading and writing; nothing is opened.
bool hasFileWriteAccess(const QString &path);
// Read-only means that nobody may write the file. False when the file cannot be found.
bool setFileReadOnly(const QString &path, bool readOnly);
// What the program makes in a folder its group shares (a team's project folder) is the group's
// to change and remove too, whatever the umask: the group gets the owner's reading, writing and
// (for a folder) entering where the folder it is in gives them to its group (not where every
// account may write the folder, as the temporary folder). Only adds rights; false when the
// file's rights could not be set (it is another account's, say).
bool takeFolderGroupAccess(const QString &path);
// The same for a file made and still open (its handle), in the folder given.
bool takeFolderGroupAccess(int handle, const QString &folder);
// QDir::mkpath, each folder it makes taking its parent's group access.
bool makeSharedPath(const QString &folder);

// File operations

// Fails when the target exists unless overwrite is set; an existing target is replaced
// only once the copy is complete.
bool copyFile(const QString &source, const QString &target, bool overwrite);
// Moves a file or folder to the desktop's trash; false when nothing is at the path.
bool moveToRecycleBin(const QString &path);
// Deletes the folder's files and sub-folders (not hidden entries); the folder stays.
void emptyFolder(const QString &folder);
// Deletes the folder's files (not hidden ones) whose names match the wildcard pattern.
void removeFiles(const QString &folder, const QString &pattern);

// Listing: files or sub-folders of the folder itself, hidden ones left out, in listing
// order; with fullPaths each as joinPath(folder, name) in native separators.

QStringList findFiles(const QString &folder, const QString &filter, bool fullPaths);
QStringList findFilesMatching(const QString &folder, const QStringList &filters, bool fullPaths);

// A name whose bytes are not text in the file-name encoding (a Latin-1 "M\xfcller.xyz" on a
// UTF-8 system) can be neither listed nor opened through Qt, whose listings leave it out in
// silence. So a listing that takes files also gives these names, for its messages: valid UTF-8
// as it is, each other byte as "\xFC".
struct FolderFiles
{
    // As findFilesMatching gives them.
    QStringList files;
    // The plain files of the same filters that cannot be reached by their names, hidden ones
    // left out.
    QStringList unreadable;
};
FolderFiles listFolderFiles(const QString &folder, const QStringList &filters, bool fullPaths);
// Only those names, for a caller that lists the rest itself; filters match as QDir's do.
QStringList unreadableFileNames(const QString &folder, const QStringList &filters);
// The same through the folder's sub-folders, as a walk with QDirIterator::Subdirectories meets
// them (links to folders not followed; hidden files and folders only when asked): each plain file
// of the filters that Qt cannot reach, for its own name or that of a folder on its way, as its
// path below the folder ("old\\xFC/line.000").
QStringList unreadableFileNamesBelow(
    const QString &folder, const QStringList &filters, bool hidden = false);
// One block naming the unreadable files of the folder and why, for the box of a run; "" for none.
QString unreadableNamesText(const QString &folder, const QStringList &names);
// The name's bytes for a message: valid UTF-8 as text, every other byte as "\xFC".
QString readableFileName(const QByteArray &bytes);
QStringList findSubFolders(const QString &folder, const QString &filter, bool fullPaths);
// Native separators, ascending by fileEarliestSeconds, ties by path ignoring case.
void sortFilesByTime(QStringList &paths);

// File times in seconds since 1970 (0 when unknown). Without the folder flag a folder is
// refused. A file system without creation times gives the last-write time for it.
bool fileTimes(
    const QString &path, double &created, double &accessed, double &written, bool isFolder = false);
double fileLatestTime(const QString &path, bool includeAccess);
double fileEarliestTime(const QString &path);
double folderLatestTime(const QString &folder);
double latestFileTimeInFolder(const QString &folder, const QString &filter, bool includeAccess);

// System folders, programs and processes

// The machine-wide application-data folder, with "/" separators; settable so that tests
// and installations can point it elsewhere.
QString sharedAppDataFolder();
void setSharedAppDataFolder(const QString &folder);
// sharedAppDataFolder()/Tarvelin, created with its parents when asked (not reported).
QString appDataFolder(bool create);
// The program that opens the document: the document itself when it is a program, else
// the desktop's opener; "" when the document is missing or there is none.
QString findExecutable(const QString &documentPath);
// The install location of the first installed program whose display name contains the text.
QString installLocation(const QString &displayNamePart);
std::set<quint32> runningProcessIds();
// The program file names of the processes this user may inspect.
std::set<QString> runningProcessNames();
// Whether a running program has the file name of the path, ignoring case.
bool isProcessRunning(const QString &programPath);

} // namespace Tvl::Util
