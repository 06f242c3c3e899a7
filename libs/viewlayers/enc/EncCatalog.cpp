/*
 * Keeps the list of chart folders and the cells found in them, and moves it to and from an INI
 * file. Loading and saving share one key scheme: a count per group and entries numbered from 1, so
 * a change to one side has to be made in the other. Comparisons of modification times tell whether
 * a folder has to be scanned again, and a hash over paths and cell keys identifies the set of
 * charts. Lookups return copies, so a caller's changes to them do not reach the catalogue.
 */
#include "viewlayers/enc/EncCatalog.h"

#include "util/FilePaths.h"
#include "util/IniSettings.h"
#include "util/TextUtils.h"
#include "util/widgets/AppStartup.h"
#include "viewlayers/enc/S57Cell.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace Tvl::Enc {

namespace {

// Builds the numbered entry keys: "Folder-", 3 and "-Path" give "Folder-3-Path".
QString key(const QString &prefix, int n, const char *suffix)
{
    return prefix + QString::number(n) + QLatin1String(suffix);
}

void writeBounds(QSettings &s, const QString &prefix, int n, const Math::Rect2D &r)
{
    s.setValue(key(prefix, n, "-N"), r.top);
    s.setValue(key(prefix, n, "-E"), r.right);
    s.setValue(key(prefix, n, "-S"), r.bottom);
    s.setValue(key(prefix, n, "-W"), r.left);
}

// The rectangle takes left, top, right, bottom, hence the order W, N, E, S. A missing edge reads
// as 0.
Math::Rect2D readBounds(const QSettings &s, const QString &prefix, int n)
{
    return Math::Rect2D(s.value(key(prefix, n, "-W"), 0.0).toDouble(),
        s.value(key(prefix, n, "-N"), 0.0).toDouble(), s.value(key(prefix, n, "-E"), 0.0).toDouble(),
        s.value(key(prefix, n, "-S"), 0.0).toDouble());
}

} // namespace

// Compares the stored values exactly, the path as text and the scan time and bounds included, so
// the same folder before and after a scan that changed either is unequal.
bool EncFolder::operator==(const EncFolder &o) const
{
    return path == o.path && includeSubfolders == o.includeSubfolders
        && modificationTime == o.modificationTime && bounds == o.bounds;
}

bool EncCellEntry::operator==(const EncCellEntry &o) const
{
    return id == o.id && fileName == o.fileName && modificationTime == o.modificationTime
        && bounds == o.bounds && usageBand == o.usageBand;
}

EncCatalog::EncCatalog(bool readGlobalFile)
{
    if (readGlobalFile)
        load();
}

QString EncCatalog::globalFilePath()
{
    return Util::joinPath(AppUtil::appSettingsFolder(false), "TvlGlobalEncSettings.ini");
}

// Replaces the present content, even when the file holds nothing. The result depends on the folder
// count alone: a file with a count of 0 gives true with no folders, and cells are read whether or
// not the count is there.
bool EncCatalog::load()
{
    clear();
    QSettings s(globalFilePath(), Tvl::Util::iniSettingsFormat());
    bool present = false;
    s.beginGroup("EncFolders");
    if (s.contains("EncFolderCount")) {
        present = true;
        const int count = s.value("EncFolderCount").toInt();
        const QString p = QStringLiteral("Folder-");
        for (int n = 1; n <= count; ++n) {
            EncFolder f;
            f.path = s.value(key(p, n, "-Path")).toString();
            f.includeSubfolders = s.value(key(p, n, "-IncludeSubFolders"), false).toBool();
            f.modificationTime = s.value(key(p, n, "-ModTime"), 0.0).toDouble();
            f.bounds = readBounds(s, p, n);
            folders.push_back(f);
        }
    }
    s.endGroup();
    s.beginGroup("Cells");
    const int count = s.value("CellCount", 0).toInt();
    const QString p = QStringLiteral("Cell-");
    for (int n = 1; n <= count; ++n) {
        EncCellEntry e;
        e.id = s.value(key(p, n, "-ID")).toString();
        e.fileName = s.value(key(p, n, "-FileName")).toString();
        e.modificationTime = s.value(key(p, n, "-ModTime"), 0.0).toDouble();
        e.bounds = readBounds(s, p, n);
        // The usage band is not in the file; it is derived again from the file name.
        e.usageBand = S57Cell::usageBandOf(e.fileName);
        cells[e.fileName] = e;
    }
    s.endGroup();
    return present;
}

bool saveEncCatalog(const EncCatalog &catalog, QString *error)
{
    return saveEncCatalog(catalog, EncCatalog::globalFilePath(), error);
}

// Writes the numbering load expects. The counts bound what load reads, so entries numbered above
// them, left from an earlier save of a longer catalogue, are not picked up.
bool saveEncCatalog(const EncCatalog &catalog, const QString &path, QString *error)
{
    QSettings s(path, Tvl::Util::iniSettingsFormat());
    s.beginGroup("EncFolders");
    s.setValue("EncFolderCount", static_cast<int>(catalog.folders.size()));
    int n = 1;
    for (const EncFolder &f : catalog.folders) {
        const QString p = QStringLiteral("Folder-");
        s.setValue(key(p, n, "-Path"), f.path);
        s.setValue(key(p, n, "-IncludeSubFolders"), f.includeSubfolders);
        s.setValue(key(p, n, "-ModTime"), f.modificationTime);
        writeBounds(s, p, n, f.bounds);
        ++n;
    }
    s.endGroup();
    s.beginGroup("Cells");
    s.setValue("CellCount", static_cast<int>(catalog.cells.size()));
    n = 1;
    for (const auto &[k, e] : catalog.cells) {
        const QString p = QStringLiteral("Cell-");
        s.setValue(key(p, n, "-ID"), e.id);
        s.setValue(key(p, n, "-FileName"), e.fileName);
        s.setValue(key(p, n, "-ModTime"), e.modificationTime);
        writeBounds(s, p, n, e.bounds);
        ++n;
    }
    s.endGroup();
    // Syncs explicitly so that a failed write reaches the caller through the result and error.
    return Tvl::Util::syncSettings(s, error);
}

void EncCatalog::clear()
{
    folders.clear();
    cells.clear();
}

// The new entry has modification time 0, which marks it as never scanned, so the next scan reads
// it unless the folder's own time is 0 as well. No check is made for a path already listed.
void EncCatalog::addFolder(const QString &path, bool includeSubfolders)
{
    EncFolder f;
    f.path = path;
    f.includeSubfolders = includeSubfolders;
    folders.push_back(f);
}

// Separators are unified before comparing, but the rest of the path must match as text, letter
// case included. Every entry with the path goes, and the cells are touched only when at least one
// did.
bool EncCatalog::removeFolder(const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    const auto before = folders.size();
    folders.erase(std::remove_if(folders.begin(), folders.end(),
                      [&](const EncFolder &f) { return QDir::toNativeSeparators(f.path) == native; }),
        folders.end());
    if (folders.size() == before)
        return false;
    // The loop runs over a copy, so erasing from the catalogue's own map does not disturb it.
    for (const auto &[k, e] : cellsInFolder(path))
        cells.erase(k);
    return true;
}

// QDir equality compares the directories rather than their spelling, so a trailing separator makes
// no difference. The first match is returned.
std::optional<EncFolder> EncCatalog::findFolder(const QString &path) const
{
    for (const EncFolder &f : folders)
        if (QDir(f.path) == QDir(path))
            return f;
    return std::nullopt;
}

// Whole entries are compared, so a folder with the same path but another scan time or subfolder
// choice does not count as found.
std::optional<EncFolder> EncCatalog::findAnyFolder(const std::vector<EncFolder> &others) const
{
    for (const EncFolder &f : folders)
        for (const EncFolder &o : others)
            if (f == o)
                return f;
    return std::nullopt;
}

// Results keep the catalogue's own keys, which removeFolder relies on to erase them. Both sides
// are lowered, so letter case does not matter.
EncCellMap EncCatalog::cellsInFolder(const QString &path) const
{
    const QString folder = QFileInfo(path.toLower()).absoluteFilePath();
    EncCellMap result;
    for (const auto &[k, e] : cells)
        if (QFileInfo(e.fileName.toLower()).absolutePath().contains(folder))
            result[k] = e;
    return result;
}

// Folders are appended without a search for duplicates. For cells the order of merging decides:
// with several catalogues merged in turn, the first to bring a key wins.
void EncCatalog::merge(const EncCatalog &other)
{
    folders.insert(folders.end(), other.folders.begin(), other.folders.end());
    for (const auto &[k, e] : other.cells)
        cells.emplace(k, e);
}

Math::Rect2D EncCatalog::bounds() const
{
    Math::Rect2D r;
    for (const EncFolder &f : folders)
        r.unite(f.bounds);
    return r;
}

// Folders are checked first, so an entirely empty catalogue reports missing folders rather than
// missing cells.
QString EncCatalog::summaryText() const
{
    if (folders.empty())
        return QStringLiteral("No Folders defined.");
    if (cells.empty())
        return QStringLiteral("No Cells found in folder(s).");
    return QStringLiteral("Found ") + QString::number(cells.size()) + QStringLiteral(" cells in ")
        + QString::number(folders.size()) + QStringLiteral(" folder(s).");
}

// A missing folder counts as changed. The times are compared for equality, not order, so a folder
// whose latest time went back, as when its newest file is deleted, is reported too.
bool EncCatalog::foldersChanged() const
{
    for (const EncFolder &f : folders) {
        if (!QDir(f.path).exists() || Util::folderLatestTime(f.path) != f.modificationTime)
            return true;
    }
    return false;
}

// Folder order matters, as the folders are a vector; cells are compared by key and entry.
bool EncCatalog::operator==(const EncCatalog &other) const
{
    return folders == other.folders && cells == other.cells;
}

// Only paths, subfolder choices and cell keys enter the text, so new scan times or bounds leave
// the hash alone, while an added cell or a reordered folder list changes the text.
unsigned int encFolderHash(const EncCatalog &catalog)
{
    QString text;
    for (const EncFolder &f : catalog.folders)
        text += f.path + (f.includeSubfolders ? "-INCLUDINGSUB" : "-NOSUB");
    for (const auto &[k, e] : catalog.cells)
        text += k;
    return text.isEmpty() ? 0u : Util::textHash(text);
}

} // namespace Tvl::Enc
