/*
 * Finds chart cell files in folders, reads their headers and builds catalogues from them. Scanning
 * one folder is the core; the other scans call it with different starting entries and merge the
 * results. A folder's latest file time decides whether its files are read, and a returned
 * catalogue without a folder means that nothing was scanned. Progress passes through a relay that
 * is told which folder is being worked on.
 */
#include "viewlayers/enc/EncFolderScan.h"

#include "util/FilePaths.h"
#include "util/ProgressDummy.h"
#include "util/ProgressStepRelay.h"
#include "viewlayers/enc/S57CellReader.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace Tvl::Enc {

namespace {

// Shared by the search for cells and the search for unreadable names, so that both speak of the
// same files.
const QString cellPattern = QStringLiteral("*.000");

} // namespace

QStringList findCellFiles(const QString &path, bool includeSubfolders)
{
    QStringList files;
    QDirIterator it(path, { cellPattern }, QDir::Files,
        includeSubfolders ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext())
        files << it.next();
    return files;
}

QStringList unreadableCellFiles(const QString &path, bool includeSubfolders)
{
    return includeSubfolders ? Util::unreadableFileNamesBelow(path, { cellPattern })
                             : Util::unreadableFileNames(path, { cellPattern });
}

EncCatalog scanFolder(EncFolder folder, bool force, Util::IProgress &progress, QStringList *told)
{
    EncCatalog catalog;
    progress.setProgress(0);
    if (!QDir(folder.path).exists())
        return catalog;
    // Taken before the files are listed, so a file that changes during the scan gives the folder
    // another time and the next scan reads it again.
    const double t = Util::folderLatestTime(folder.path);
    if (t == folder.modificationTime && !force)
        return catalog;
    folder.modificationTime = t;
    const QStringList files = findCellFiles(folder.path, folder.includeSubfolders);
    if (told) {
        const QString unreadable = Util::unreadableNamesText(
            folder.path, unreadableCellFiles(folder.path, folder.includeSubfolders));
        if (!unreadable.isEmpty())
            told->append(unreadable);
    }
    const int n = files.size();
    for (int i = 1; i <= n; ++i) {
        const QString &file = files[i - 1];
        progress.setText(QStringLiteral("Scanning %1 of %2 - %3").arg(i).arg(n).arg(QFileInfo(file).fileName()));
        S57Cell cell;
        // The reader gets a progress of its own, so its reports do not disturb the count over the
        // files.
        Util::ProgressDummy never;
        S57CellReader(cell, file, true).read(never);
        // A file that yielded no data set name adds neither a cell nor bounds.
        if (!cell.name.isEmpty()) {
            EncCellEntry e;
            e.id = cell.name;
            e.fileName = cell.fileName;
            e.modificationTime = cell.modificationTime;
            e.usageBand = cell.usageBand;
            e.bounds = cell.bounds;
            catalog.cells[e.id] = e;
            folder.bounds.unite(e.bounds);
        }
        // Integer percent of the files done: three files give 33, 66 and 100. The loop body does
        // not run for n = 0, so there is no division by zero.
        if (progress.setProgress(i * 100 / n))
            break;
    }
    // Added even when no cell was found, which lets updateCatalog tell a scanned empty folder from
    // a skipped one.
    catalog.folders.push_back(folder);
    return catalog;
}

EncCatalog rescanFolder(
    const QString &path, bool includeSubfolders, Util::IProgress &progress, QStringList *told)
{
    // Starts from a new entry, so the bounds come only from the cells found now and not from
    // earlier scans.
    EncFolder folder;
    folder.path = path;
    folder.includeSubfolders = includeSubfolders;
    return scanFolder(folder, true, progress, told);
}

// Unchanged and missing folders are left out of the result; updateCatalog is the variant that
// carries them over.
EncCatalog scanFolders(
    const std::vector<EncFolder> &folders, Util::IProgress &progress, QStringList *told)
{
    EncCatalog result;
    Util::ProgressStepRelay relay(&progress, static_cast<int>(folders.size()));
    for (size_t i = 0; i < folders.size(); ++i) {
        relay.nStep = static_cast<int>(i);
        result.merge(scanFolder(folders[i], false, relay, told));
    }
    return result;
}

EncCatalog updateCatalog(const std::vector<EncFolder> &folders, const EncCatalog &previous,
    Util::IProgress &progress, QStringList *told)
{
    EncCatalog result;
    Util::ProgressStepRelay relay(&progress, static_cast<int>(folders.size()));
    for (size_t i = 0; i < folders.size(); ++i) {
        relay.nStep = static_cast<int>(i);
        EncFolder entry = folders[i];
        const auto known = previous.findFolder(entry.path);
        // The known entry brings the time of its last scan, which allows the skip. With another
        // subfolder choice that time says nothing about the files wanted now, so the caller's
        // entry is used.
        if (known && known->includeSubfolders == entry.includeSubfolders)
            entry = *known;
        EncCatalog scanned = scanFolder(entry, false, relay, told);
        // No folder came back, so it was unchanged or is missing: its previous cells are carried
        // over. A missing folder that was not known before drops out.
        if (scanned.folders.empty() && known) {
            scanned.cells = previous.cellsInFolder(entry.path);
            scanned.folders.push_back(entry);
        }
        result.merge(scanned);
    }
    return result;
}

} // namespace Tvl::Enc
