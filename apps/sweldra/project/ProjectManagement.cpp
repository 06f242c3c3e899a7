#include "project/ProjectManagement.h"
#include "project/ProjectNames.h"

#include "decode/files/FileTypes.h"
#include "decode/registry/FileUtilities.h"
#include "decode/files/ResultReaderOptions.h"
#include "history/IUndoExecuter.h"
#include "history/UndoItem.h"
#include "history/UndoKind.h"
#include "geodesy/UtmZone.h"
#include "decode/registry/ResultFileReader.h"
#include "geodesy/CrsText.h"
#include "grid/GridFile.h"
#include "grid/GridLayerKind.h"
#include "grid/LayerCells.h"
#include "grid/holes/HoleFinder.h"
#include "grid/tools/Utils.h"
#include "writers/FileSets.h"
#include "writers/PointImportOptions.h"
#include "project/AddFilesSetup.h"
#include "project/SpatialAccessor.h"
#include "project/QueryPingIterator.h"
#include "decode/sp/PingEditList.h"
#include "project/IShortcutWriter.h"
#include "project/IThumbnailSource.h"
#include "project/InterpolatedPointsFile.h"
#include "project/PointEditsExport.h"
#include "project/ProjectGridBuilder.h"
#include "plugin/PluginCollection.h"
#include "plugin/PluginInterface.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "util/FilePaths.h"
#include "util/FileReplacement.h"
#include "util/IProgress.h"
#include "util/ProgressSingleStepRelay.h"
#include "util/UnreadableFile.h"
#include "util/UserAndMachine.h"
#include "util/widgets/AppStartup.h"

#include <algorithm>
#include <utility>
#include <cfloat>
#include <set>

#include <QBuffer>
#include <QFile>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QScopedValueRollback>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <sys/file.h>

namespace {

void reportProgress(Tvl::Util::IProgress *progress, int percent)
{
    if (progress)
        progress->setProgress(percent);
}

QString ensureFolder(const QString &path)
{
    if (!path.isEmpty())
        Tvl::Util::makeSharedPath(path);
    return path;
}

} // namespace

ProjectManagement::ProjectManagement(
    IThumbnailSource *thumbnails, IShortcutWriter *shortcuts, QObject *parent)
    : QObject(parent)
    , m_thumbnails(thumbnails)
    , m_shortcuts(shortcuts)
    , m_rawDataPlugin([]() -> Tvl::Plugin::PluginInterface * {
        const Tvl::Plugin::PluginCollection *plugins = Tvl::Plugin::PluginCollection::instance();
        const int index = plugins->rawDataIndex;
        return index >= 0 && index < int(plugins->plugins.size()) ? plugins->plugins[size_t(index)]
                                                                  : nullptr;
    })
{
    m_undoStack.setUndoLimit(3);
    // The stack is done with a step once it has moved its index past it.
    connect(&m_undoStack, &QUndoStack::indexChanged, this, [this]() {
        if (m_undoDiscardPending && !m_stackStepRunning)
            discardUndoHistory();
    });
    connect(&m_geoLocators, &Tvl::GL::GLCollectionWrapper::changed, this,
        &ProjectManagement::onGeoLocatorsChanged);
}

SpatialAccessor::UndoOutcome ProjectManagement::pushUndoItem(std::unique_ptr<UndoItem> item)
{
    if (!item)
        return SpatialAccessor::UndoOutcome::NoStep;
    if (item->memorySize() >= m_refusedStepBytes || item->isOverflowed()) {
        discardUndoHistory();
        return SpatialAccessor::UndoOutcome::Discarded;
    }
    SpatialAccessor::UndoOutcome outcome = SpatialAccessor::UndoOutcome::Pushed;
    if (item->memorySize() >= m_aloneStepBytes) {
        m_undoStack.clear();
        outcome = SpatialAccessor::UndoOutcome::PushedAlone;
    }
    UndoItem *pushed = item.release();
    m_undoStack.push(pushed);
    pushed->setExecuter(m_undoExecuter);
    return outcome;
}

SpatialAccessor::UndoOutcome ProjectManagement::joinUndoItem(UndoItem &top, const UndoItem &rest)
{
    if (!top.addEdits(rest.edits()) || top.memorySize() >= m_refusedStepBytes) {
        discardUndoHistory();
        return SpatialAccessor::UndoOutcome::Discarded;
    }
    return SpatialAccessor::UndoOutcome::Pushed;
}

UndoItem *ProjectManagement::topUndoItem()
{
    const int count = m_undoStack.count();
    if (count == 0 || m_undoStack.index() != count)
        return nullptr;
    return dynamic_cast<UndoItem *>(const_cast<QUndoCommand *>(m_undoStack.command(count - 1)));
}

void ProjectManagement::discardUndoHistory()
{
    if (m_stackStepRunning) {
        m_undoDiscardPending = true;
        return;
    }
    m_undoDiscardPending = false;
    m_undoStack.clear();
}

ProjectManagement::~ProjectManagement()
{
    if (isOpen())
        m_recentProjects.touch(getIndexFilePath(), qint32(m_index.fileCount()));
    m_lock.release();
    // m_historyLog writes "#CLOSED" when it goes.
}

QString ProjectManagement::getProjectName() const
{
    return isOpen() ? m_index.name() : QStringLiteral("Untitled");
}

QString ProjectManagement::getProjectFolder() const
{
    return m_index.folder();
}

QString ProjectManagement::getIndexFilePath() const
{
    return isOpen() ? m_index.indexFilePath() : QStringLiteral("Untitled");
}

QString ProjectManagement::projectFile(const QString &name) const
{
    // Without a project there is no folder: joined with nothing the name would lie at the root.
    const QString folder = getProjectFolder();
    return folder.isEmpty() ? QString() : Tvl::Util::joinPath(folder, name);
}

QString ProjectManagement::getGridFilePath() const
{
    return Tvl::Util::joinPathExt(getProjectFolder(), m_index.name(), QStringLiteral("grid"));
}

QString ProjectManagement::getExportFolder() const
{
    return projectSubfolder(QStringLiteral("Export"));
}

QString ProjectManagement::getLogFolder() const
{
    return projectSubfolder(QStringLiteral("LogFiles"));
}

QString ProjectManagement::getEditStatesFolder() const
{
    return projectSubfolder(QStringLiteral("EditStates"));
}

QString ProjectManagement::projectSubfolder(const QString &name) const
{
    // Made where the project folder is, never again at a place another program moved it from.
    // Or where the same project is again on a disk that came back.
    const QString path = projectFile(name);
    const ProjectFolderHold::Place place = m_folderHold.place();
    return place == ProjectFolderHold::Place::AtPath
            || (place == ProjectFolderHold::Place::Unreachable && projectAtPath())
        ? ensureFolder(path)
        : path;
}

QString ProjectManagement::getRawFileFolder() const
{
    if (m_projectSettings.rawFileLocation == 2 && !m_projectSettings.rawFileUserFolder.isEmpty()
        && QFileInfo(m_projectSettings.rawFileUserFolder).isDir())
        return m_projectSettings.rawFileUserFolder;
    return getProjectFolder();
}

QString ProjectManagement::getValidationRectanglesFilePath() const
{
    return projectFile(QStringLiteral("ValidationRectangles.ini"));
}

bool ProjectManagement::selectValidationRectangle(const ValidationRectangle *rectangle)
{
    const bool done = m_validationRectangles.select(rectangle);
    if (done)
        logChange(ChangeValidationRectangles);
    return done;
}

bool ProjectManagement::markValidationRectangleEdited(ValidationRectangle *rectangle)
{
    const bool done = m_validationRectangles.setEdited(rectangle);
    if (done)
        logChange(ChangeValidationRectangles);
    return done;
}

bool ProjectManagement::stampValidationRectangle(ValidationRectangle *rectangle)
{
    const bool done = m_validationRectangles.setLoaded(rectangle);
    if (done)
        logChange(ChangeValidationRectangles);
    return done;
}

bool ProjectManagement::acceptValidationRectangle(ValidationRectangle *rectangle)
{
    const bool done = m_validationRectangles.acceptManually(rectangle);
    if (done)
        logChange(ChangeValidationRectangles);
    return done;
}

Tvl::Filter::FilterGroup *ProjectManagement::currentFilterGroup()
{
    return m_filterGroups.find(m_currentFilterGroup);
}

void ProjectManagement::loadFilterGroups(const QString &folder)
{
    m_filterFolder = folder;
    m_filterGroups.loadOrCreateFolder(folder);
    m_currentFilterGroup
        = m_filterGroups.groups.empty() ? QString() : m_filterGroups.groups.front().description;
}

void ProjectManagement::setFilterGroups(const Tvl::Filter::FilterGroupCollection &groups)
{
    if (!m_currentFilterGroup.isEmpty() && groups.indexOf(m_currentFilterGroup) < 0) {
        const int at = m_filterGroups.indexOf(m_currentFilterGroup);
        if (at >= 0 && at < int(groups.groups.size()))
            m_currentFilterGroup = groups.groups[size_t(at)].description;
    }
    // The files that did not read at the start stay the user's whatever groups come.
    const QStringList unread = m_filterGroups.unreadFiles;
    m_filterGroups = groups;
    m_filterGroups.unreadFiles = unread;
    logChange(ChangeFilters);
}

bool ProjectManagement::saveFilterGroups(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    return m_filterGroups.saveToFolder(folder);
}

bool ProjectManagement::saveFilterGroups()
{
    return saveFilterGroups(m_filterFolder.isEmpty()
            ? Tvl::Filter::FilterGroupCollection::filterFolder()
            : m_filterFolder);
}

void ProjectManagement::selectFilterGroup(QString name)
{
    if (m_announcingFilterGroup && name == m_currentFilterGroup)
        return;
    if (m_filterGroups.indexOf(name) < 0)
        return;
    m_currentFilterGroup = name;
    logChange(ChangeFilterSelected);
    const QScopedValueRollback<bool> announcing(m_announcingFilterGroup, true);
    emit OnSelectFilterGroup(name);
}

bool ProjectManagement::updateSelectedArea(const Tvl::Util::GeometryEntry &area)
{
    Tvl::Util::GeometryEntry *entry = m_selectedAreas.findById(area.id);
    if (entry)
        *entry = area;
    logChange(ChangeSelectedAreaRemoved);
    return entry != nullptr;
}

void ProjectManagement::setCurrentSelectedArea(int32_t id)
{
    m_currentSelectedArea = id;
    logChange(ChangeSelectedAreaRemoved);
}

void ProjectManagement::replaceSelectedAreas(
    const Tvl::Util::TvlGeometryCollection &areas, int32_t currentId)
{
    m_selectedAreas = areas;
    setCurrentSelectedArea(currentId);
}

int32_t ProjectManagement::addSelectedArea(const Tvl::Util::GeometryEntry &entry)
{
    const int32_t id = m_selectedAreas.addNew(entry);
    logChange(ChangeSelectedAreaRemoved);
    return id;
}

int ProjectManagement::detectHoles(Tvl::Util::IProgress *progress)
{
    Tvl::Grid::HoleFinder finder(m_grid, m_holes, 0);
    const Tvl::Util::GeometryEntry *boundary = m_validationRules.SurveyBoundaryID > 0
        ? m_selectedAreas.findById(m_validationRules.SurveyBoundaryID)
        : nullptr;
    if (boundary)
        finder.setArea(boundary->line);
    const int found = finder.run(
        m_validationRules.HoleMinimumHitCount, m_validationRules.ExcludeHitCount, progress);
    if (found < 0)
        m_holes.clear();
    return found;
}

QString ProjectManagement::getSelectedAreasFilePath() const
{
    return projectFile(QStringLiteral("SelectedAreas.bin"));
}

std::vector<int32_t> ProjectManagement::getFilesInSelectedArea() const
{
    const Tvl::Util::GeometryEntry *area = m_selectedAreas.findById(m_currentSelectedArea);
    if (!area || area->line.count() < 3)
        return {};
    return m_index.filesInArea(Tvl::Math::OrientedBox2D(area->line, false));
}

QString ProjectManagement::getGeoLocatorsFilePath() const
{
    return projectFile(QStringLiteral("GeoLocators.csv"));
}

QString ProjectManagement::getProjectSettingsFilePath() const
{
    return projectFile(QStringLiteral("ProjectSettings.ini"));
}

QString ProjectManagement::getThumbnailFilePath() const
{
    return projectFile(m_index.name() + QStringLiteral(".png"));
}

QString ProjectManagement::getHistoryFilePath() const
{
    return ProjectHistoryLog::historyFilePath(getProjectFolder());
}

QString ProjectManagement::getLockFilePath() const
{
    return m_index.indexFilePath() + QStringLiteral(".lock");
}

QStringList ProjectManagement::getFileNames(bool baseNamesOnly) const
{
    QStringList names;
    for (const auto &[id, entry] : m_index.entries()) {
        const QString name = QString::fromStdWString(entry.name);
        names << (baseNamesOnly ? QFileInfo(name).completeBaseName() : name);
    }
    return names;
}

QString ProjectManagement::getFileName(int32_t fileId) const
{
    const auto it = m_index.find(fileId);
    return it == m_index.end() ? QString() : QString::fromStdWString(it->second.name);
}

std::pair<bool, const Tvl::Math::PolyLine3D *> ProjectManagement::getTrack(int32_t fileId) const
{
    const auto it = m_tracks.find(fileId);
    if (it == m_tracks.end())
        return { false, nullptr };
    return { it->second.enabled, &it->second.line };
}

double ProjectManagement::trackAzimuthAt(double x, double y) const
{
    if (!isOpen())
        return DBL_MAX;
    const auto entry = m_index.find(m_index.fileAtPoint(x, y));
    return entry == m_index.end() ? DBL_MAX : double(entry->second.trackHeading);
}

int32_t ProjectManagement::getDisabledFileCount() const
{
    return int32_t(m_index.fileCount()) - m_index.enabledFileCount();
}

double ProjectManagement::getTransducerHeight() const
{
    // The user's height overrules the mean of the point files.
    return m_validationRules.TransducerHeightSource == 2
        ? m_validationRules.UserDefinedTransducerHeight
        : m_index.meanTransducerHeight();
}

QString ProjectManagement::getUserIdentification()
{
    return Tvl::Util::computerName() + QLatin1Char('/') + Tvl::Util::userName();
}

bool ProjectManagement::hasReferenceLayerData() const
{
    return m_grid.layerCount() > 1 && m_grid.layerPartitionCount(1) > 0;
}

void ProjectManagement::setReferenceLayerSource(int kind, const QString &path, int count)
{
    QString text;
    switch (kind) {
    case 1:
        text = tr("<Loaded From Mean>");
        break;
    case 2:
        text = path + QLatin1Char(',') + QString::number(count);
        break;
    case 3:
        text = tr("<Loaded From Deepest>");
        break;
    case 4:
        text = tr("<Loaded From Shallowest>");
        break;
    default:
        break;
    }
    m_index.setGridReferenceSource(text.toStdWString());
}

int ProjectManagement::getReferenceLayerSource(QString &text, int &count, bool &exists) const
{
    if (!hasReferenceLayerData()) {
        text = QStringLiteral("N/A");
        count = 0;
        exists = false;
        return 0;
    }
    const QStringList parts
        = QString::fromStdWString(m_index.gridReferenceSource()).split(QLatin1Char(','));
    text = QDir::toNativeSeparators(parts.value(0));
    exists = !parts.value(0).isEmpty() && QFileInfo::exists(parts.value(0));
    count = parts.size() > 1 ? parts[1].toInt() : 1;
    if (text.isEmpty() || text.contains(QStringLiteral("Mean>")))
        return 1;
    if (text.contains(QStringLiteral("Deepest>")))
        return 3;
    if (text.contains(QStringLiteral("Shallowest>")))
        return 4;
    return 2;
}

namespace {

// Indexes written before entries kept their source's kind hold the own result type for every
// file. The project's copy of another maker's file, named after it ("line.gsf.tvlres"), still
// tells that kind, by which Export Edits finds the source; but raw processing names its results
// after their raw files too ("line2.all.tvlres"), and those are the project's own files. The
// import marks each copy it writes with the type it wrote in the copy's header, which raw
// processing leaves 0: only an entry whose point file bears that mark is retyped. The mark
// cannot tell an own result file written anew from another maker's copy: an entry whose type
// the import recorded is never retyped, and every other is recorded as it stands after this
// repair, so that an index is repaired only until this version saves it. An entry whose point
// file cannot be read now (a restore still copying, a share that did not answer) is left as it
// is and not recorded, so that the first open that reads it decides.
void takeSourceKindsFromNames(Tvl::Sp::Index &index)
{
    namespace T = Tvl::Decode::FileType;
    const QString copySuffix = QStringLiteral(".") + Tvl::Decode::fileTypeExtension(T::TvlResult);
    std::vector<std::pair<int32_t, int>> kinds;
    for (auto entry = index.entries().begin(); entry != index.end(); ++entry) {
        if (entry->second.typeRecorded)
            continue;
        const QString name = QString::fromStdWString(entry->second.name);
        int kind = entry->second.fileType;
        if (kind == T::TvlResult && name.endsWith(copySuffix, Qt::CaseInsensitive)) {
            const int named
                = Tvl::Decode::detectFileType(name.left(name.size() - copySuffix.size()));
            if (named != T::Unknown && named != T::TvlResult) {
                const std::optional<int> mark
                    = Tvl::Decode::readResultHeaderValue79(index.getFilePath(entry));
                if (!mark)
                    continue;
                if (*mark == T::TvlResult)
                    kind = named;
            }
        }
        kinds.emplace_back(entry->first, kind);
    }
    for (const auto &[id, kind] : kinds)
        index.recordFileType(id, kind);
}

bool renameOnDisk(const QString &from, const QString &to);

// Whether the folder lists the file under this spelling: on a disk that ignores case a lookup
// finds it under any.
bool listedAs(const QString &path)
{
    const QFileInfo info(path);
    return QDir(info.absolutePath())
        .entryList(QDir::Files | QDir::Hidden | QDir::System)
        .contains(info.fileName());
}

// Written into the project folder before a rename moves the first file and removed after the
// last: its two lines, the old name and the new, tell the next open which files a kill between
// the steps left under the other name.
const QString renameRecordName = QStringLiteral("ProjectRename.txt");

// The record as the rename holds it: under the folder's listed spelling, since a FUSE disk that
// ignores case gives each spelling a file of its own, whose locks never meet.
QString heldRenameRecord(const QString &folder)
{
    return Tvl::Util::joinPath(Tvl::Util::onDiskSpelling(folder), renameRecordName);
}

// Whether a rename that runs holds its record in the folder, or in the folder that a change of
// case put aside between its two steps.
bool renameRuns(const QString &folder)
{
    const auto held = [](const QString &dir) {
        QFile file(heldRenameRecord(dir));
        return file.open(QIODevice::ReadOnly) && ::flock(file.handle(), LOCK_SH | LOCK_NB) != 0
            && errno == EWOULDBLOCK;
    };
    const QFileInfo info(folder);
    if (info.isDir() && held(folder))
        return true;
    const QDir above = info.dir();
    const QStringList between = above.entryList(
        { info.fileName() + QStringLiteral(".renaming*") }, QDir::Dirs | QDir::Hidden);
    return std::any_of(between.begin(), between.end(),
        [&](const QString &name) { return held(above.filePath(name)); });
}

// The name this side's file is kept under beside the other's: a user's file of that name, or
// one kept by a session that ended in the same second, is never written over; the base is cut
// at a whole letter so that the name and a save's ".XXXXXX" fit the disk's 255 bytes, as the
// project's own longest name does.
QString besidePath(const QString &path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stamp = QStringLiteral(".not-merged-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString base = info.completeBaseName();
    for (int n = 1;; ++n) {
        const QString tail
            = stamp + (n > 1 ? QLatin1Char('-') + QString::number(n) : QString()) + suffix;
        while (!base.isEmpty() && (base + tail).toUtf8().size() > 248)
            base.chop(base.size() > 1 && QChar(base.back()).isLowSurrogate() ? 2 : 1);
        const QString candidate = Tvl::Util::joinPath(info.absolutePath(), base + tail);
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink())
            return candidate;
    }
}

QStringList renameRecord(const QString &folder)
{
    QFile file(heldRenameRecord(folder));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A rename that runs holds its record: its files are its own to move, not a killed one's.
    if (::flock(file.handle(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return {};
    QStringList names;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (const QString name = QString::fromUtf8(line).trimmed(); !name.isEmpty())
            names << name;
    return names.size() == 2 ? names : QStringList();
}

// The file of one of the names and the suffix in the folder, also as a change of case left it
// between its two steps; empty when there is none.
QString renamedFile(const QString &folder, const QStringList &names, const QString &suffix)
{
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        for (const QString &entry : entries) {
            if (entry == name + suffix
                || entry.startsWith(name + suffix + QStringLiteral(".renaming")))
                return Tvl::Util::joinPath(folder, entry);
        }
    }
    return QString();
}

// The index to open for the path: the path's own, or where a rename of its project that a kill
// cut short left it.
QString indexAfterRename(const QString &indexPath)
{
    const QFileInfo info(indexPath);
    // Found under another spelling, it may be a change of case a kill cut short.
    if (listedAs(indexPath)
        || (QFileInfo::exists(indexPath) && renameRecord(info.absolutePath()).isEmpty()))
        return indexPath;
    // A change of case of the folder cut between its two steps: the folder takes its name back.
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists()) {
        const QDir above = folder.dir();
        for (const QString &between : above.entryList(
                 { folder.fileName() + QStringLiteral(".renaming*") }, QDir::Dirs | QDir::Hidden)) {
            if (renameRecord(above.filePath(between)).contains(folder.fileName(), Qt::CaseInsensitive)
                && QDir().rename(above.filePath(between), folder.filePath()))
                break;
        }
    }
    const QStringList names = renameRecord(info.absolutePath());
    if (!names.contains(info.completeBaseName(), Qt::CaseInsensitive))
        return indexPath;
    const QString left
        = renamedFile(info.absolutePath(), names, QLatin1Char('.') + info.suffix());
    if (left.isEmpty())
        return indexPath;
    // A change of case cut before the folder took the new spelling: the index takes the
    // folder's, and the other files follow it (completeRename), so the project keeps one.
    const QString listed = QFileInfo(Tvl::Util::onDiskSpelling(info.absolutePath())).fileName();
    if (names[0].compare(names[1], Qt::CaseInsensitive) == 0 && names.contains(listed)) {
        const QString own
            = Tvl::Util::joinPath(info.absolutePath(), listed + QLatin1Char('.') + info.suffix());
        if (QFileInfo(left).fileName() == QFileInfo(own).fileName() || renameOnDisk(left, own))
            return own;
    }
    // Between the two steps of a change of case the index takes the name asked for.
    if (!left.endsWith(QLatin1Char('.') + info.suffix()))
        return QFile::rename(left, indexPath) ? indexPath : left;
    return left;
}

} // namespace

void ProjectManagement::completeRename()
{
    const QString folder = getProjectFolder();
    const QStringList names = renameRecord(folder);
    if (names.isEmpty())
        return;
    // Each file goes to the name the project opened under.
    const std::pair<QString, QString> files[] = {
        { getGridFilePath(), QStringLiteral(".grid") },
        { getHistoryFilePath(), QStringLiteral(".history.txt") },
        { getThumbnailFilePath(), QStringLiteral(".png") },
    };
    bool whole = true;
    for (const auto &[path, suffix] : files) {
        if (listedAs(path))
            continue;
        const QString left = renamedFile(folder, names, suffix);
        if (!left.isEmpty() && !renameOnDisk(left, path))
            whole = false;
    }
    if (whole)
        QFile::remove(Tvl::Util::joinPath(folder, renameRecordName));
}

int ProjectManagement::openProject(const QString &indexPath, Tvl::Util::IProgress *progress)
{
    reportProgress(progress, 0);
    closeProject();
    m_notices.clear();
    // Its files' paths would lead elsewhere: read from there, saved there.
    if (const QString fault = ProjectNames::openFault(indexPath); !fault.isEmpty()) {
        m_lastError = fault;
        return OpenIndexFailed | OpenPathRefused;
    }
    if (!m_index.load(indexAfterRename(indexPath))) {
        m_index.reset();
        // Between the steps of another instance's rename the index is under neither name.
        if (renameRuns(QFileInfo(indexPath).absolutePath())) {
            m_lastError = tr("The project %1 is in use: another instance is renaming it. Open it "
                             "again once the rename has ended.")
                              .arg(QDir::toNativeSeparators(indexPath));
            return OpenIndexFailed | OpenPathRefused;
        }
        m_lastError = m_index.lastError();
        return OpenIndexFailed;
    }
    takeSourceKindsFromNames(m_index);
    // The files as the project opens them: one put in their place later is not read.
    for (auto it = m_index.entries().cbegin(); it != m_index.entries().cend(); ++it)
        m_fileCache.remember(it->first, m_index.getFilePath(it));
    int flags = 0;
    bool linesTaken = false;

    reportProgress(progress, 20);
    m_folderHold.hold(getProjectFolder());
    m_lock.take(m_folderHold, getLockFilePath());
    if (m_lock.heldElsewhere()) {
        flags |= QString::fromStdWString(m_index.owner()) == getUserIdentification()
            ? OpenInOtherInstance
            : OpenInUseByOther;
    } else {
        // Also where a dead lock stays: no program has the project open to finish its steps.
        completeRename();
        // What saves killed before their rename left beside the project's files.
        Tvl::Util::removeLeftReplacements(getProjectFolder());
        // An import killed while it put a line in place: that line is undone; the lines it put
        // in place before come into an index that was not saved since.
        const bool earlier = Tvl::MbeProc::SWShared::FileSets::resolveEarlierVersion(
            getProjectFolder(), getIndexFilePath());
        QStringList notWhole;
        if (Tvl::MbeProc::SWShared::FileSets::resolveLeft(getProjectFolder(), m_index,
                [this] { return saveIndex().isEmpty(); }, &linesTaken, &notWhole)
            || earlier)
            for (auto it = m_index.entries().cbegin(); it != m_index.entries().cend(); ++it)
                m_fileCache.remember(it->first, m_index.getFilePath(it));
        for (const QString &line : qAsConst(notWhole))
            m_notices << tr("The line %1 is not whole: an import was cut short while it put the "
                            "line's files in place, and they could not be put back (%2). The "
                            "project's index is not saved while the line is not whole; an open "
                            "by the account that ran the import makes it whole.")
                             .arg(line.section(QStringLiteral(": "), 0, 0),
                                 line.section(QStringLiteral(": "), 1));
        m_linesNotWhole = notWhole;
    }
    // Told once a line cut short is back.
    for (auto it = m_index.entries().cbegin(); it != m_index.entries().cend(); ++it)
        if (!QFileInfo::exists(m_index.getFilePath(it)))
            m_notices << tr("The point file %1 is missing: its pings are not shown and cannot be "
                            "edited.")
                             .arg(QDir::toNativeSeparators(m_index.getFilePath(it)));

    {
        Tvl::Util::ProgressSingleStepRelay relay(progress, 20, 60);
        Tvl::Grid::GridFile file(m_grid);
        if (!file.read(getGridFilePath(), &relay))
            flags |= OpenGridFailed;
    }
    m_gridDirty = false;
    // The grid file is older than those lines.
    if (linesTaken && (flags & OpenGridFailed) == 0) {
        rebuildGrid(nullptr, 0);
        m_notices << tr("An import was cut short: the lines it had imported are in the project, "
                        "and the grid was built again.");
    }

    reportProgress(progress, 60);
    if (!loadTracks(false))
        flags |= OpenTracksFailed;

    reportProgress(progress, 70);
    readSideFiles();

    reportProgress(progress, 99);
    m_recentProjects.touch(getIndexFilePath(), qint32(m_index.fileCount()));
    if (m_historyLog.open(getProjectFolder()) == ProjectHistoryLog::OpenedUnclosed)
        flags |= OpenNotClosed;
    if (!Tvl::Util::isFileWritable(getIndexFilePath()))
        flags |= OpenReadOnly;

    createProjectShortcut();
    logChange(ChangeOpened);
    return flags;
}

bool ProjectManagement::registerCurrentUser()
{
    if (!isOpen() || !m_linesNotWhole.isEmpty())
        return false;
    m_index.setOwner(getUserIdentification().toStdWString());
    if (!m_index.save())
        return false;
    Tvl::MbeProc::SWShared::FileSets::settle(getProjectFolder());
    return true;
}

bool ProjectManagement::saveProject()
{
    return saveProject(false);
}

ProjectFolderHold::Place ProjectManagement::folderPlace()
{
    m_openedElsewhere = false;
    m_savedElsewhere = false;
    const ProjectFolderHold::Place place = m_folderHold.place();
    if (place != ProjectFolderHold::Place::Unreachable || m_index.projectId() == 0)
        return place;
    // The disk came back (a share mounted again): the same project at the path, told by its id,
    // is held again, and its lock taken there.
    Tvl::Sp::Index there;
    if (!projectAtPath(&there))
        return place;
    // Another instance may have opened it meanwhile: then it is theirs, and the hold stays on
    // the disk that went.
    ProjectFolderHold hold;
    ProjectLock lock;
    if (!hold.hold(getProjectFolder()))
        return ProjectFolderHold::Place::Unreachable;
    if (lock.take(hold, getLockFilePath()) == QLockFile::LockFailedError) {
        m_openedElsewhere = true;
        return ProjectFolderHold::Place::Unreachable;
    }
    // One that saved it and closed it again left an index this one never held: written over,
    // its files would drop out of the project. The lock just taken goes again.
    // The index is as this one left it also after a save that changed only other files: the
    // history at the path tells of that save.
    if (!m_index.readOrWrote(there.fileDigest())
        || m_historyLog.writtenElsewhereSince(QStringLiteral("Project saved."))) {
        m_savedThere = std::make_shared<Tvl::Sp::Index>(std::move(there));
        // Unless the user let the save put both together, and it is still that save.
        if (m_mergeAccepted.isEmpty() || m_mergeAccepted != m_savedThere->fileDigest()) {
            m_savedElsewhere = true;
            return ProjectFolderHold::Place::Unreachable;
        }
        m_mergeDue = true;
    }
    m_mergeAccepted.clear();
    m_lock.release();
    m_folderHold.swap(hold);
    m_lock.swap(lock);
    // Its handle is on the mount that went.
    m_historyLog.reopen();
    return m_folderHold.place();
}

bool ProjectManagement::projectAtPath(Tvl::Sp::Index *there) const
{
    Tvl::Sp::Index read;
    Tvl::Sp::Index &index = there != nullptr ? *there : read;
    return m_index.projectId() != 0 && index.load(getIndexFilePath())
        && index.projectId() == m_index.projectId();
}

std::optional<ProjectManagement::SaveMerge> ProjectManagement::mergeOffer()
{
    if (!isOpen() || folderPlace() != ProjectFolderHold::Place::Unreachable || !m_savedElsewhere
        || !m_savedThere)
        return std::nullopt;
    const Tvl::Sp::Index::Merge merge = m_index.mergedWith(*m_savedThere);
    return SaveMerge { m_savedThere->fileDigest(), merge.fromThere, merge.fromHere,
        merge.conflicts, merge.notCarried, merge.metadataConflict };
}

bool ProjectManagement::refusedAsOthers(QString *why)
{
    const ProjectFolderHold::Place place = folderPlace();
    // Once seen, the other's save stands until a save here has put both together: a hold
    // handed over meanwhile (a rename's) knows nothing of it. Once the user let the next save
    // put both together, only that save writes: a write before it would leave the other's
    // lines out and move the state both sides went on from. Its files once merged wait for a
    // save that writes them all.
    const bool opened = place == ProjectFolderHold::Place::Unreachable && m_openedElsewhere;
    if (!opened && !m_mergeDue && !m_savedThere && !(m_mergeUnsaved && m_beside == Beside::Never))
        return false;
    if (why)
        *why = tr("not written: another instance %1 the project while the disk of its folder "
                  "was not reachable; Save Project puts both together")
                   .arg(opened ? tr("holds") : tr("saved"));
    return true;
}

void ProjectManagement::mergeWithSavedThere()
{
    Tvl::Sp::Index::Merge merge = m_index.mergedWith(*m_savedThere);
    std::map<qint32, QString> replaced;
    for (int32_t id : merge.replacedIds) {
        const auto entry = m_index.find(id);
        if (entry != m_index.end())
            replaced[id] = m_index.getFilePath(entry);
    }
    // Edits and steps found their soundings in the line as this side knew it.
    dropHeldEdits(replaced, tr("another instance's save changed or removed the line"));
    letUndoStepsGo(replaced, tr("another instance's save changed or removed %1."));
    for (const auto &[id, path] : replaced) {
        m_lineCache.erase(id);
        m_tracks.erase(id);
        m_fileCache.close(id, false);
    }
    QStringList lines;
    lines << tr("Saved together with the save of another instance made while the disk of the "
                "folder was not reachable.");
    if (!merge.fromThere.isEmpty())
        lines << tr("Lines as the other instance left them: %1").arg(merge.fromThere.join(QStringLiteral(", ")));
    if (!merge.fromHere.isEmpty())
        lines << tr("Lines as this instance left them: %1").arg(merge.fromHere.join(QStringLiteral(", ")));
    if (!merge.conflicts.isEmpty())
        lines << tr("Changed by both, the other instance's change kept, this one's not saved: %1")
                     .arg(merge.conflicts.join(QStringLiteral(", ")));
    if (!merge.notCarried.isEmpty())
        lines << tr("Added here, not saved as their point files are not in the folder: %1")
                     .arg(merge.notCarried.join(QStringLiteral(", ")));
    if (merge.metadataConflict)
        lines << tr("The project's CRS, owner or grid reference was changed by both: the other "
                    "instance's are kept.");
    lines << tr("The grid file is the other instance's: rebuild the grid to show every line.");
    m_mergeLines = lines.join(QLatin1Char('\n'));
    m_mergeNote = m_mergeLines;
    m_mergeUnsaved = true;
    m_index.adopt(std::move(merge));
    m_savedThere.reset();
    loadTracks(true);
    syncFileLines();
}

ProjectHistoryLog &ProjectManagement::historyLog()
{
    folderPlace();
    return m_historyLog;
}

bool ProjectManagement::saveProject(bool closing)
{
    if (!isOpen())
        return true;
    // Written at its path, the project would make its folder again where it was.
    if (const ProjectFolderHold::Place place = folderPlace();
        place == ProjectFolderHold::Place::Unreachable && m_openedElsewhere) {
        m_lastError = tr("The project %1 was opened by another instance while the disk of its "
                         "folder was not reachable. Nothing was saved, so that its files are not "
                         "written over; close the project here and open it again once the other "
                         "instance has closed it.")
                          .arg(QDir::toNativeSeparators(getIndexFilePath()));
        return false;
    } else if (m_savedThere && !m_mergeDue) {
        m_lastError = tr("The project %1 was saved by another instance while the disk of its "
                         "folder was not reachable. Nothing was saved here, so that what it saved "
                         "is kept; close the project here and open it again to see its changes. "
                         "What was changed here since the last save is not in the project.")
                          .arg(QDir::toNativeSeparators(getIndexFilePath()));
        return false;
    } else if (place == ProjectFolderHold::Place::Unreachable) {
        m_lastError = tr("The disk of the project folder %1 is not reachable (a share that "
                         "dropped, a disk pulled out). Nothing was saved; save again once the "
                         "disk is back.")
                          .arg(QDir::toNativeSeparators(getProjectFolder()));
        return false;
    } else if (place != ProjectFolderHold::Place::AtPath) {
        m_lastError = tr("The project folder %1 is gone: another program moved, renamed or "
                         "removed it. Nothing was saved, so that no folder is made again there; "
                         "open the project where it is now.")
                          .arg(QDir::toNativeSeparators(getProjectFolder()));
        return false;
    }
    m_keptBeside.clear();
    m_besideOf.clear();
    if (std::exchange(m_mergeDue, false) && m_savedThere)
        mergeWithSavedThere();
    else if (!m_mergeUnsaved)
        m_mergeNote.clear();
    // Until every project file is written, each save after a merge is one that merges: what
    // this side holds goes beside what the other left there.
    const bool merging = m_mergeUnsaved;
    const QScopedValueRollback<Beside> mergingSave(
        m_beside, merging ? Beside::WhereThere : Beside::Never);
    m_recentProjects.touch(getIndexFilePath(), qint32(m_index.fileCount()));
    // Each file that could not be written, with the reason; what is held stays for a save
    // once there is room.
    QStringList failures;
    QString reason;
    // The other's picture stays at a merge, as its grid does.
    if (m_thumbnails && !merging) {
        const QImage image = m_thumbnails->renderThumbnail(125, 125);
        QByteArray png;
        QBuffer buffer(&png);
        if (!image.isNull() && buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG")
            && !Tvl::Util::replaceFile(getThumbnailFilePath(), png, &reason))
            failures << getThumbnailFilePath() + QStringLiteral(": ") + reason;
    }
    // The pending point edits reach the files. The grid file is written whether or not they
    // did: under a filter preview the commit writes nothing, and the preview never reaches the
    // grid, so what earlier edits changed in it is saved all the same.
    commitPointEdits(false, 0, QString());
    for (const RefusedFile &file : m_refusedFiles)
        failures << file.path + QStringLiteral(": ")
                + (file.dropped ? tr("%1 point edit(s) were dropped (%2); they are written onto "
                                     "no other sounding.")
                        : closing
                        ? tr("%1 point edit(s) could not be written into it (%2); the "
                             "project was closed without them.")
                        : tr("%1 point edit(s) could not be written into it (%2); they are "
                             "kept and the next save writes them."))
                      .arg(QString::number(file.edits), file.reason);
    if (m_gridDirty && !merging && !writeGridFile(&reason))
        failures << getGridFilePath() + QStringLiteral(": ") + reason;
    // What runs changed for their time is written as the user left it.
    const std::set<Tvl::Sp::Index::SystemKey> narrowed
        = m_usersSystems != nullptr ? m_index.disabledSystems() : std::set<Tvl::Sp::Index::SystemKey>();
    if (m_usersSystems != nullptr)
        m_index.updateSystemFlags(*m_usersSystems);
    for (const auto &[id, runs] : m_enabledForRuns)
        m_index.setFileEnabled(id, false);
    const qsizetype failedBefore = failures.size();
    const QString indexFailure = saveIndex();
    for (const auto &[id, runs] : m_enabledForRuns)
        m_index.setFileEnabled(id, true);
    if (m_usersSystems != nullptr)
        m_index.updateSystemFlags(narrowed);
    if (!indexFailure.isEmpty())
        failures.prepend(indexFailure);
    if (!saveSelectedAreas(&reason))
        failures << getSelectedAreasFilePath() + QStringLiteral(": ") + reason;
    if (!writeGeoLocators(&reason))
        failures << getGeoLocatorsFilePath() + QStringLiteral(": ") + reason;
    if (!saveValidationRectangles(&reason))
        failures << getValidationRectanglesFilePath() + QStringLiteral(": ") + reason;
    if (!merging) {
        m_plannedLines.write(&failures);
    } else {
        for (const bool external : { false, true })
            if (!writeOrBeside(m_plannedLines.filePath(external), &reason,
                    [this, external](const QString &path, QString *why) {
                        return writePlannedLineFile(external, path, why);
                    }))
                failures << m_plannedLines.filePath(external) + QStringLiteral(": ") + reason;
    }
    if (!writeSideFile(getProjectSettingsFilePath(), &reason,
            [this](const QString &path, QString *why) { return m_projectSettings.save(path, why); }))
        failures << getProjectSettingsFilePath() + QStringLiteral(": ") + reason;
    const bool projectFilesWritten = failures.size() == failedBefore;
    // Groups never read would replace the user's files with nothing.
    if (!m_filterFolder.isEmpty())
        m_filterGroups.saveToFolder(m_filterFolder, &failures);
    if (merging) {
        m_mergeNote = m_mergeLines;
        if (!m_keptBeside.isEmpty())
            m_mergeNote += QLatin1Char('\n')
                + tr("This instance's version of each of these files differs from the other "
                     "instance's, which stays in the project; it is kept beside it: %1")
                      .arg(m_keptBeside.join(QStringLiteral(", ")));
        // A save cut short tells of no merge: the next save merges again.
        if (projectFilesWritten) {
            m_historyLog.logGeneric(m_mergeNote);
            m_mergeUnsaved = false;
            // The other's files stay in the project and this side goes on from them; its own
            // are beside, named.
            readSideFiles(&m_besideOf);
            m_gridDirty = false;
        }
    }
    // Saved once its history line is on the disk too.
    // The files are written by then: the message must not tell the user nothing was.
    if (failures.isEmpty() && !m_historyLog.logGeneric(QStringLiteral("Project saved."), true))
        failures << tr("its history line \"Project saved.\" could not be put on the disk (%1); "
                       "its other files were written")
                        .arg(m_historyLog.lastError());
    const bool saved = failures.isEmpty();
    if (!saved) {
        m_lastError = failures.join(QLatin1Char('\n'));
        m_historyLog.logGeneric(QStringLiteral("Project could not be saved: ") + m_lastError);
    }
    return saved;
}

QString ProjectManagement::saveIndex()
{
    // Saved, the index would name the half-moved line's files as they are now, and the next
    // open could not put the line back.
    if (!m_linesNotWhole.isEmpty())
        return getIndexFilePath() + QStringLiteral(": ")
            + tr("not saved: a line is not whole: %1").arg(m_linesNotWhole.join(QStringLiteral("; ")));
    // Written over, the other instance's lines would drop out of the project.
    if (QString why; refusedAsOthers(&why)) {
        // The lines this side put in place are its own index's until the two are put together:
        // the next open must not give them to the other's.
        Tvl::MbeProc::SWShared::FileSets::settle(getProjectFolder());
        return getIndexFilePath() + QStringLiteral(": ") + why;
    }
    if (m_index.save()) {
        // The files imports put in place are the index's now.
        Tvl::MbeProc::SWShared::FileSets::settle(getProjectFolder());
        moveOutRemovedFiles();
        return QString();
    }
    return getIndexFilePath() + QStringLiteral(": ") + m_index.lastError();
}

void ProjectManagement::onGeoLocatorsChanged(int change)
{
    static constexpr int bits[] = { ChangeGeoLocatorData, ChangeGeoLocatorSelection,
        ChangeGeoLocatorVisibility };
    if (change >= 1 && change <= 3)
        logChange(bits[change - 1]);
}

void ProjectManagement::saveGeoLocators()
{
    QString reason;
    if (!writeGeoLocators(&reason))
        m_historyLog.logGeneric(QStringLiteral("The geo-locators could not be saved to ")
            + getGeoLocatorsFilePath() + QStringLiteral(": ") + reason);
}

bool ProjectManagement::writeGeoLocators(QString *error)
{
    if (m_geoLocatorFileLeft)
        return true;
    if (refusedAsOthers(error))
        return false;
    return writeOrBeside(getGeoLocatorsFilePath(), error,
        [this](const QString &path, QString *why) { return writeGeoLocatorFile(path, why); });
}

bool ProjectManagement::writeGeoLocatorFile(const QString &path, QString *why)
{
    const bool written = m_geoLocators.lockCollection(false)->writeFile(path, why);
    m_geoLocators.unlockQuietly();
    return written;
}

bool ProjectManagement::writePlannedLineFile(bool external, const QString &path, QString *why) const
{
    return (external ? m_plannedLines.externalLines() : m_plannedLines.fileLines())
        .writeFile(path, why);
}

void ProjectManagement::readSideFiles(const std::set<QString> *only)
{
    const auto wanted = [only](const QString &path) { return !only || only->count(path) != 0; };
    if (wanted(getProjectSettingsFilePath()))
        readSideFile(
            getProjectSettingsFilePath(), tr("project settings"),
            [this](QString *damage) {
                m_projectSettings.load(getProjectSettingsFilePath(), damage);
                return damage->isEmpty();
            },
            [this](QString *reason) {
                return m_projectSettings.save(getProjectSettingsFilePath(), reason);
            });
    if (wanted(getGeoLocatorsFilePath()))
        readGeoLocators();
    if (wanted(getSelectedAreasFilePath()))
        readSideFile(
            getSelectedAreasFilePath(), tr("selected areas"),
            [this](QString *reason) {
                return m_selectedAreas.loadFromFile(getSelectedAreasFilePath(), reason);
            },
            [this](QString *reason) {
                return m_selectedAreas.saveToFile(getSelectedAreasFilePath(), reason);
            });
    if (wanted(getValidationRectanglesFilePath()))
        readSideFile(
            getValidationRectanglesFilePath(), tr("validation rectangles"),
            [this](QString *damage) {
                m_validationRectangles.load(getValidationRectanglesFilePath(), damage);
                return damage->isEmpty();
            },
            [this](QString *reason) {
                // Its keys would stay beside the tiles written; the whole file is aside.
                return m_validationRectangles.save(getValidationRectanglesFilePath(), reason, true);
            });
    if (wanted(m_plannedLines.filePath(false)) || wanted(m_plannedLines.filePath(true))) {
        QStringList unreadLines;
        m_plannedLines.load(nullptr, 0, &unreadLines);
        noteUnreadLines(unreadLines);
    }
}

void ProjectManagement::readGeoLocators()
{
    namespace Unreadable = Tvl::Util::UnreadableFile;
    const QString path = getGeoLocatorsFilePath();
    Tvl::GL::GeoLocCollection read;
    QString error;
    // The refused file is copied aside: what was read of it is written over it now.
    const Unreadable::Outcome outcome = Unreadable::readInPlace(
        path, [&](QString *reason) { return read.readFileForUpdate(path, reason); },
        [&](QString *reason) { return read.writeFile(path, reason); }, &error);
    m_geoLocatorFileLeft = outcome == Unreadable::Outcome::Left;
    if (outcome == Unreadable::Outcome::SetAside || m_geoLocatorFileLeft)
        m_notices << tr("The geo-locators could not be read: ") + error;
    *m_geoLocators.lockCollection(false) = std::move(read);
    m_geoLocators.unlockWithDataChange();
}

void ProjectManagement::readSideFile(const QString &path, const QString &what,
    const std::function<bool(QString *)> &reader, const std::function<bool(QString *)> &writer)
{
    namespace Unreadable = Tvl::Util::UnreadableFile;
    QString error;
    const Unreadable::Outcome outcome = Unreadable::readInPlace(path, reader, writer, &error);
    if (outcome == Unreadable::Outcome::Left)
        m_sideFilesLeft.insert(path);
    if (outcome == Unreadable::Outcome::SetAside || outcome == Unreadable::Outcome::Left)
        m_notices << tr("The %1 could not be read from %2: %3").arg(what, path, error);
}

bool ProjectManagement::writeSideFile(const QString &path, QString *error,
    const std::function<bool(const QString &, QString *)> &writer)
{
    // Neither read whole nor copied aside at the open: the file there is the user's only copy.
    if (m_sideFilesLeft.count(path) && QFileInfo::exists(path))
        return true;
    if (refusedAsOthers(error))
        return false;
    return writeOrBeside(path, error, writer);
}

bool ProjectManagement::writeOrBeside(const QString &path, QString *error,
    const std::function<bool(const QString &, QString *)> &writer)
{
    if (m_beside == Beside::Never || (m_beside == Beside::WhereThere && !QFileInfo::exists(path)))
        return writer(path, error);
    const QString beside = besidePath(path);
    if (!writer(beside, error))
        return false;
    const auto bytes = [](const QString &file) {
        QFile read(file);
        return read.open(QIODevice::ReadOnly) ? std::optional(read.readAll()) : std::nullopt;
    };
    const std::optional<QByteArray> ours = bytes(beside);
    if (ours && ours == bytes(path)) {
        QFile::remove(beside);
    } else {
        m_keptBeside << QDir::toNativeSeparators(beside);
        m_besideOf.insert(path);
    }
    return true;
}

bool ProjectManagement::saveSelectedAreas(QString *error)
{
    return writeSideFile(getSelectedAreasFilePath(), error,
        [this](const QString &path, QString *why) { return m_selectedAreas.saveToFile(path, why); });
}

bool ProjectManagement::recycleValidationRectangles(QString *why)
{
    if (refusedAsOthers(why))
        return false;
    Tvl::Util::moveToRecycleBin(getValidationRectanglesFilePath());
    return true;
}

QStringList ProjectManagement::keepOwnFilesBeside(QStringList *failures)
{
    QStringList kept;
    if (!isOpen() || !refusedAsOthers(nullptr))
        return kept;
    m_keptBeside.clear();
    const QScopedValueRollback<Beside> always(m_beside, Beside::Always);
    const auto keep
        = [&](const QString &path, const std::function<bool(const QString &, QString *)> &writer) {
              QString reason;
              if (!writeOrBeside(path, &reason, writer) && failures != nullptr)
                  failures->append(path + QStringLiteral(": ") + reason);
          };
    keep(getIndexFilePath(), [this](const QString &path, QString *why) {
        return Tvl::Util::replaceFile(path, m_index.toBytes(), why);
    });
    keep(getSelectedAreasFilePath(), [this](const QString &path, QString *why) {
        return m_selectedAreas.saveToFile(path, why);
    });
    keep(getGeoLocatorsFilePath(),
        [this](const QString &path, QString *why) { return writeGeoLocatorFile(path, why); });
    keep(getValidationRectanglesFilePath(), [this](const QString &path, QString *why) {
        return m_validationRectangles.save(path, why);
    });
    for (const bool external : { false, true })
        keep(
            m_plannedLines.filePath(external), [this, external](const QString &path, QString *why) {
                return writePlannedLineFile(external, path, why);
            });
    keep(getProjectSettingsFilePath(),
        [this](const QString &path, QString *why) { return m_projectSettings.save(path, why); });
    kept.swap(m_keptBeside);
    m_besideOf.clear();
    return kept;
}

bool ProjectManagement::saveValidationRectangles(QString *error)
{
    return writeSideFile(getValidationRectanglesFilePath(), error,
        [this](const QString &path, QString *why) { return m_validationRectangles.save(path, why); });
}

void ProjectManagement::noteUnreadLines(const QStringList &reasons)
{
    for (const QString &reason : reasons)
        m_notices << tr("The planned lines could not be read: ") + reason;
}

QStringList ProjectManagement::unreadPointFiles(quint64 mark) const
{
    using Unread = Tvl::Sp::PointFileCache::Unread;
    QStringList texts;
    for (const Tvl::Sp::PointFileCache::UnreadFile &file : m_fileCache.unreadFilesSince(mark)) {
        const QString path = QDir::toNativeSeparators(file.path);
        switch (file.cause) {
        case Unread::Replaced:
            texts << tr("The point file %1 was replaced by another program since the project "
                        "opened it: its soundings were not read.")
                         .arg(path);
            break;
        case Unread::Gone:
            texts << tr("The point file %1 is gone (removed or renamed by another program): its "
                        "soundings were not read.")
                         .arg(path);
            break;
        case Unread::Unopened:
            texts << (file.reason.isEmpty()
                    ? tr("The point file %1 could not be read: its soundings were not read.")
                          .arg(path)
                    : tr("The point file %1 could not be opened (%2): its soundings were not "
                         "read.")
                          .arg(path, file.reason));
            break;
        case Unread::Cut:
            texts << tr("The point file %1").arg(file.reason) + QLatin1Char('.');
            break;
        }
    }
    return texts;
}

QString ProjectManagement::gridBuildProblems(unsigned problems, quint64 mark) const
{
    QStringList text = unreadPointFiles(mark);
    if (problems > 0 && !m_gridWriteFailure.isEmpty())
        text.prepend(tr("The grid file could not be written: %1.").arg(m_gridWriteFailure));
    if (problems > 0)
        text.prepend(tr("Rebuilding finished with ") + QString::number(problems) + tr(" errors\n"));
    return text.join(QLatin1Char('\n'));
}

QStringList ProjectManagement::takeNotices()
{
    QStringList notices;
    notices.swap(m_notices);
    return notices;
}

bool ProjectManagement::closeProject(Closing closing)
{
    if (!isOpen())
        return true;
    // The save writes the edits still held in memory and the grid before both are let go.
    const bool saved = closing == Closing::Save ? saveProject(true) : true;
    m_usersSystems = nullptr;
    m_enabledForRuns.clear();
    ++m_closes;
    m_inspection.clear(false);
    emit inspectionReloaded();
    m_pendingEdits.clear();
    m_refusedPings.clear();
    m_refusedFiles.clear();
    m_heldSteps.clear();
    m_removedNames.clear();
    m_removedSpatialFiles.clear();
    m_savedThere.reset();
    m_mergeAccepted.clear();
    m_mergeDue = false;
    m_mergeUnsaved = false;
    m_besideOf.clear();
    m_linesNotWhole.clear();
    m_projectSettings.reset();
    m_geoLocators.lockCollection(true)->clear();
    m_geoLocators.unlockAndNotify();
    m_grid.clear(true);
    m_grid.createDefaultLayers();
    m_gridDirty = false;
    m_gridWriteFailure.clear();
    m_index.reset();
    m_fileCache.closeAll();
    m_lineCache.clear();
    m_tracks.clear();
    m_plannedLines.clearAll();
    m_selectedAreas.clear();
    m_undoStack.clear();
    m_currentSelectedArea = 0;
    m_inspectionLoadCount = 0;
    m_holes.clear();
    m_validationRectangles.clear();
    // A declined project that no other instance holds has nobody else to close its history:
    // without the closing line its next open would tell of a session not closed properly.
    if (closing == Closing::Save || m_lock.isLocked())
        m_historyLog.close();
    else
        m_historyLog.release();
    // Removed where the folder went, so that the project opens at its new place; a lock at the
    // old path is another's.
    m_lock.release();
    m_folderHold.release();
    m_geoLocatorFileLeft = false;
    m_sideFilesLeft.clear();
    return saved;
}

ProjectManagement::NarrowedSystems::NarrowedSystems(
    ProjectManagement &project, const std::set<Tvl::Sp::Index::SystemKey> &excluded)
    : m_project(project)
    , m_users(project.m_index.disabledSystems())
    , m_closes(project.m_closes)
{
    if (project.m_usersSystems == nullptr)
        project.m_usersSystems = &m_users;
    project.m_index.updateSystemFlags(excluded);
}

ProjectManagement::NarrowedSystems::~NarrowedSystems()
{
    if (m_project.m_closes != m_closes)
        return;
    m_project.m_index.updateSystemFlags(m_users);
    if (m_project.m_usersSystems == &m_users)
        m_project.m_usersSystems = nullptr;
}

ProjectManagement::EnabledFile::EnabledFile(ProjectManagement &project, int32_t fileId)
    : m_project(project)
    , m_fileId(fileId)
    , m_wasDisabled(project.m_index.find(fileId) != project.m_index.end()
          && !project.m_index.isFileEnabled(fileId))
    , m_closes(project.m_closes)
{
    if (!m_wasDisabled)
        return;
    ++project.m_enabledForRuns[fileId];
    project.m_index.setFileEnabled(fileId, true);
}

ProjectManagement::EnabledFile::~EnabledFile()
{
    if (!m_wasDisabled || m_project.m_closes != m_closes)
        return;
    const auto runs = m_project.m_enabledForRuns.find(m_fileId);
    if (runs != m_project.m_enabledForRuns.end() && --runs->second == 0)
        m_project.m_enabledForRuns.erase(runs);
    m_project.m_index.setFileEnabled(m_fileId, false);
}

bool ProjectManagement::createProject(const AddFilesSetup &setup)
{
    closeProject();
    m_notices.clear();
    m_geoLocators.lockCollection(false);
    m_geoLocators.unlockWithDataChange();
    m_grid.setCellSizeIfUnset(setup.gridCellSize);
    const int32_t intensity = m_grid.indexOfLayerKind(Tvl::Grid::LayerIntensity);
    if (intensity >= 0)
        m_grid.layer(intensity)->setVisible(setup.useIntensity);
    const int32_t corrected = m_grid.indexOfLayerKind(Tvl::Grid::LayerCorrectedConfidence);
    if (corrected >= 0)
        m_grid.layer(corrected)->setVisible(false);
    // A new project never takes the place of one that is there (its index would be written
    // anew, without its files), nor gets a name that leads out of its folder; which other
    // characters a name may hold is the disk's to say.
    QString fault = ProjectNames::pathFault(setup.projectName);
    if (fault.isEmpty())
        fault = ProjectNames::parentFault(setup.parentFolder);
    if (fault.isEmpty())
        fault = ProjectNames::lengthFault(setup.parentFolder, setup.projectName);
    if (fault.isEmpty() && ProjectNames::projectExists(setup.parentFolder, setup.projectName))
        fault = tr("The project '%1' already exists in '%2'.")
                    .arg(setup.projectName, QDir::toNativeSeparators(setup.parentFolder));
    if (!fault.isEmpty()) {
        m_lastError = fault;
        return false;
    }
    if (!m_index.create(setup.parentFolder, setup.projectName)) {
        m_lastError = m_index.lastError();
        return false;
    }
    m_folderHold.hold(getProjectFolder());
    if (const QLockFile::LockError locked = m_lock.take(m_folderHold, getLockFilePath());
        locked != QLockFile::NoError) {
        m_lastError = locked == QLockFile::LockFailedError
            ? tr("The project folder '%1' is in use by another program.")
                  .arg(QDir::toNativeSeparators(getProjectFolder()))
            : tr("The lock file '%1' of the new project could not be written.")
                  .arg(QDir::toNativeSeparators(getLockFilePath()));
        // The system's words for it (a full disk), where a new file there tells them.
        if (const QString why = Tvl::Util::newFileRefusal(getLockFilePath());
            locked != QLockFile::LockFailedError && !why.isEmpty())
            m_lastError += QStringLiteral(" ") + why;
        m_lock.release();
        m_folderHold.release();
        m_index.reset();
        return false;
    }
    m_index.setProjectCrs(setup.crs);
    if (const QString failure = saveIndex(); !failure.isEmpty()) {
        m_lastError = failure;
        m_lock.release();
        m_folderHold.release();
        m_index.reset();
        return false;
    }
    // A folder that is there already may hold the marks of its survey (an acquisition job
    // keeps them in its folder under the same name): they are the project's from now on.
    if (QFileInfo::exists(getGeoLocatorsFilePath()))
        readGeoLocators();
    QStringList unreadLines;
    m_plannedLines.loadExternal(&unreadLines);
    noteUnreadLines(unreadLines);
    m_historyLog.open(getProjectFolder());
    createProjectShortcut();
    return true;
}

std::vector<int32_t> ProjectManagement::removeFiles(const QStringList &names, QString *failure)
{
    // Named before their entries go.
    std::map<qint32, QString> paths;
    for (const QString &name : names) {
        const auto entry = m_index.findFileByName(name);
        if (entry != m_index.end())
            paths[entry->first] = m_index.getFilePath(entry);
    }
    // The index on disk names the entries until it is written without them.
    QStringList spatialFiles;
    const std::vector<int32_t> removed = m_index.removeFiles(names, &spatialFiles);
    std::map<qint32, QString> removedPaths;
    for (int32_t id : removed)
        removedPaths[id] = paths[id];
    dropHeldEdits(removedPaths, tr("the file was removed from the project"));
    // The views would show the removed file's pings, and an edit there reach no file.
    const bool reloadArea = std::any_of(m_inspection.pings().begin(), m_inspection.pings().end(),
        [&removedPaths](const Tvl::Data::PingResult &ping) {
            return removedPaths.count(ping.fileId) != 0;
        });
    for (int32_t id : removed) {
        m_lineCache.erase(id);
        m_tracks.erase(id);
        m_fileCache.close(id, false);
    }
    // Undo items name files by id, and ids are given out again.
    letUndoStepsGo(removedPaths,
        tr("they name files by ids that the removal of %1 gives out again."));
    // An index on disk that still names the files finds them where they were: they go once an
    // index without them is written.
    m_removedNames << names;
    m_removedSpatialFiles << spatialFiles;
    const QString indexFailure = saveIndex();
    if (failure)
        *failure = indexFailure;
    syncFileLines();
    if (reloadArea) {
        // A copy: the load empties the record first.
        const Tvl::Math::OrientedBox2D area = m_inspection.record().area;
        setInspectionArea(true, area, nullptr);
    }
    if (!removed.empty())
        logChange(ChangeFilesRemoved);
    return removed;
}

void ProjectManagement::moveOutRemovedFiles()
{
    QStringList names;
    names.swap(m_removedNames);
    QStringList spatialFiles;
    spatialFiles.swap(m_removedSpatialFiles);
    // A file added again under the name since is the index's once more.
    const auto named = [this](const QString &name) {
        return m_index.findFileByName(QFileInfo(name).fileName()) != m_index.end();
    };
    const Tvl::Sp::Index::Entries &entries = m_index.entries();
    for (const QString &path : spatialFiles) {
        bool inUse = false;
        for (auto it = entries.begin(); it != entries.end() && !inUse; ++it)
            inUse = m_index.spatialIndexPath(it) == path;
        if (!inUse)
            QFile::remove(path);
    }
    for (const QString &name : names) {
        if (named(name))
            continue;
        const QString base = QFileInfo(name).completeBaseName();
        for (const char *ext :
            { "hull", "track", "tvlres", "tvlres.written", "tvlres.written.before" }) {
            const QString path
                = Tvl::Util::joinPathExt(getProjectFolder(), base, QString::fromLatin1(ext));
            if (QFileInfo::exists(path))
                Tvl::Util::moveToRecycleBin(path);
        }
        for (const QString &kept : PointEditsExport::recordsKeptAside({ Tvl::Util::joinPathExt(
                 getProjectFolder(), base, QStringLiteral("tvlres.written")) }))
            Tvl::Util::moveToRecycleBin(kept);
    }
}

TrackInfo ProjectManagement::readTrack(
    const Tvl::Sp::FileEntry &entry, const QString &path, bool &ok) const
{
    TrackInfo track;
    track.fileId = entry.id;
    track.name = QStringLiteral("Track - ")
        + QFileInfo(QString::fromStdWString(entry.name)).completeBaseName();
    track.enabled = entry.enabled;
    track.lastModified = QFileInfo(path).lastModified();
    Tvl::Util::TvlGeometryCollection collection;
    ok = collection.loadFromFile(path) && !collection.isEmpty();
    if (ok)
        track.line = collection.entries().front().line;
    return track;
}

bool ProjectManagement::loadTracks(bool onlyChanged)
{
    bool ok = true;
    for (const auto &[id, entry] : m_index.entries()) {
        const QString path = Tvl::Util::joinPathExt(getProjectFolder(),
            QFileInfo(QString::fromStdWString(entry.name)).completeBaseName(),
            QStringLiteral("track"));
        auto held = m_tracks.find(id);
        if (onlyChanged && held != m_tracks.end()
            && held->second.lastModified == QFileInfo(path).lastModified()) {
            held->second.enabled = entry.enabled;
            continue;
        }
        bool read = false;
        TrackInfo track = readTrack(entry, path, read);
        if (!read) {
            ok = false;
            continue;
        }
        m_tracks[id] = std::move(track);
    }
    return ok;
}

QString ProjectManagement::changeHeading(int changes) const
{
    const QString name = getProjectName();
    if (changes & ChangeFilters)
        return QStringLiteral("Filters Changed");
    if (changes & (0x2 | ChangeFilterSelected))
        return QString();
    if (changes & ChangeValidationRectangles)
        return QStringLiteral("Validation Rectangles Changed");
    if (changes & ChangeInspectionArea)
        return QString();
    if (changes & ChangeOpened)
        return QStringLiteral("Opened Project ") + name;
    if (changes & ChangeFilesAdded)
        return QStringLiteral("Files Added to Project ") + name;
    if (changes & ChangeFilesRemoved)
        return QStringLiteral("Files Removed from Project ") + name;
    if (changes & ChangeGridRebuilt)
        return QStringLiteral("Rebuild grid, cell size : ")
            + QString::number(m_grid.cellSize(), 'g', 6);
    if (changes & (ChangeGridArea | ChangeSelectedAreaRemoved | 0x1000 | 0x2000 | 0x4000))
        return QString();
    if (changes & ChangeCrs)
        return QStringLiteral("Changed CRS To: ")
            + QString::fromStdWString(m_index.getProjectCrs().definition);
    return QString();
}

void ProjectManagement::logChange(int changes, const QStringList &lines)
{
    const QString heading = changeHeading(changes);
    if (!heading.isEmpty())
        historyLog().logGeneric(heading + QStringLiteral(". ") + lines.join(QLatin1Char('\n')));
    emit OnChanged(changes);
}

QString ProjectManagement::setProjectCrs(const Tvl::Math::CRSDef &crs)
{
    if (crs == m_index.getProjectCrs())
        return QString();
    m_index.setProjectCrs(crs);
    const QString failure = saveIndex();
    logChange(ChangeCrs);
    return failure;
}

void ProjectManagement::createProjectShortcut()
{
    if (m_shortcuts && isOpen())
        m_shortcuts->writeShortcut(
            getProjectFolder(), QStringLiteral("Project.lnk"), QStringLiteral("Project"));
}

void ProjectManagement::createSourceShortcut(const QString &folder)
{
    if (m_shortcuts && QFileInfo(folder).isDir())
        m_shortcuts->writeShortcut(folder, QStringLiteral("Source.lnk"), QStringLiteral("Source"));
}

namespace {

// A file or folder renamed in its folder. A change of case alone goes by a free name between: a
// disk that ignores case takes the new name for the old one's and refuses it as taken.
bool renameOnDisk(const QString &from, const QString &to)
{
    const auto move = [](const QString &a, const QString &b) {
        return QFileInfo(a).isDir() ? QDir().rename(a, b) : QFile::rename(a, b);
    };
    if (from == to || from.compare(to, Qt::CaseInsensitive) != 0)
        return move(from, to);
    QString between = from + QStringLiteral(".renaming");
    for (int i = 1; QFileInfo::exists(between); ++i)
        between = from + QStringLiteral(".renaming%1").arg(i);
    if (!move(from, between))
        return false;
    // A FUSE disk's kernel keeps a name it looked up for a second or so: the new spelling, found
    // for the old file before, may still seem taken (Qt's rename then refuses). The listing
    // tells whether it is.
    const QFileInfo target(to);
    const QStringList listed
        = QDir(target.absolutePath())
              .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const bool free = !listed.contains(target.fileName())
        && (!QFileInfo::exists(to)
            || std::none_of(listed.begin(), listed.end(), [&target](const QString &name) {
                   return name.compare(target.fileName(), Qt::CaseInsensitive) == 0;
               }));
    if (free
        && ::rename(QFile::encodeName(between).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    move(between, from);
    return false;
}

} // namespace

QString ProjectManagement::renameProject(const QString &newName)
{
    if (!isOpen())
        return QString();
    m_lastError.clear();
    // The name as typed, less the characters no file name may hold; letters of any script stay.
    const QString clean = ProjectNames::cleanedName(newName);
    // A name of dots alone would lead out of the parent folder.
    if (clean == getProjectName() || !ProjectNames::pathFault(clean).isEmpty())
        return QString();
    // Renamed, the project could be saved no more.
    if (const QString fault = ProjectNames::lengthFault(getProjectFolder(), clean);
        !fault.isEmpty()) {
        m_lastError = fault;
        return QString();
    }
    // Where the disk ignores case, a new name that differs in case alone is the old file's own.
    const bool caseOnly = clean.compare(getProjectName(), Qt::CaseInsensitive) == 0;
    const QString folder = getProjectFolder();
    const QString oldIndex = getIndexFilePath();
    const QString oldPaths[] = { oldIndex, getGridFilePath(), getHistoryFilePath() };
    const QString newPaths[] = {
        Tvl::Util::joinPath(folder, clean + QLatin1Char('.') + QFileInfo(oldPaths[0]).suffix()),
        Tvl::Util::joinPath(folder, clean + QLatin1Char('.') + QFileInfo(oldPaths[1]).suffix()),
        Tvl::Util::joinPath(
            folder, clean + QLatin1Char('.') + QFileInfo(oldPaths[2]).completeSuffix()),
    };
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    // A change of case alone asks the listing: looked up, the new spelling would find the old
    // file where the disk ignores case.
    for (const QString &path : newPaths)
        if (caseOnly ? entries.contains(QFileInfo(path).fileName()) : QFileInfo::exists(path))
            return QString();
    // The close below saves through a hold that knows nothing of another instance's save
    // waiting: only a save that puts both together may write then, and it comes first.
    if (QString why; refusedAsOthers(&why)) {
        if (!m_mergeDue && !m_mergeUnsaved) {
            m_lastError = tr("The project was not renamed: its files were %1.").arg(why);
            return QString();
        }
        if (!saveProject(false)) {
            m_lastError = tr("The project was not renamed: the save that puts both instances' "
                             "work together failed: %1")
                              .arg(m_lastError);
            return QString();
        }
    }
    const QString oldThumbnail = getThumbnailFilePath();
    const QString newThumbnail = Tvl::Util::joinPath(
        folder, clean + QLatin1Char('.') + QFileInfo(oldThumbnail).completeSuffix());
    const QString newFolder
        = Tvl::Util::joinPath(QFileInfo(QDir::cleanPath(folder)).path(), clean);

    // The record goes first: a kill at any step below leaves the files where the next open
    // finds them under one name or the other.
    QString failure;
    if (!Tvl::Util::replaceFile(Tvl::Util::joinPath(folder, renameRecordName),
            (getProjectName() + QLatin1Char('\n') + clean + QLatin1Char('\n')).toUtf8(),
            &failure)) {
        m_lastError = tr("The project could not be renamed: %1").arg(failure);
        return QString();
    }
    // Held until the files have moved, under the old name and the new: another instance that
    // opens the project meanwhile finds it in use and leaves the rename to this one. (On a
    // disk that ignores case the new spelling of a change of case is the old lock itself, and
    // a lock taken by it would remove that one.)
    QFile runningRecord(heldRenameRecord(folder));
    if (runningRecord.open(QIODevice::ReadOnly))
        ::flock(runningRecord.handle(), LOCK_EX);
    ProjectFolderHold folderHold;
    ProjectLock lock;
    ProjectLock newLock;
    if (!caseOnly
        && newLock.take(m_folderHold, newPaths[0] + QStringLiteral(".lock"))
            != QLockFile::NoError) {
        QFile::remove(Tvl::Util::joinPath(folder, renameRecordName));
        m_lastError = tr("The project could not be renamed: another program holds '%1'.")
                          .arg(QDir::toNativeSeparators(newPaths[0] + QStringLiteral(".lock")));
        return QString();
    }
    m_folderHold.swap(folderHold);
    m_lock.swap(lock);
    closeProject();
    int renamed = 0;
    for (; renamed < 3; ++renamed)
        if (!renameOnDisk(oldPaths[renamed], newPaths[renamed]))
            break;
    if (renamed < 3) {
        // Half-renamed files would leave the project without its grid or history.
        while (renamed-- > 0)
            renameOnDisk(newPaths[renamed], oldPaths[renamed]);
        QFile::remove(Tvl::Util::joinPath(folder, renameRecordName));
        m_lastError = tr("The project files could not be renamed.");
        return QString();
    }
    if (QFileInfo::exists(oldThumbnail))
        renameOnDisk(oldThumbnail, newThumbnail);
    QString result = newPaths[0];
    if (renameOnDisk(folder, newFolder))
        result = Tvl::Util::joinPath(newFolder, QFileInfo(newPaths[0]).fileName());
    QFile::remove(Tvl::Util::joinPath(QFileInfo(result).absolutePath(), renameRecordName));
    m_recentProjects.remove(oldIndex);
    return result;
}

AddFilesResult ProjectManagement::addFiles(AddFilesSetup &setup, Tvl::Util::IProgress *progress)
{
    AddFilesResult result;
    m_lastError.clear();
    PointImportOptions options;
    if (setup.areaFilter != 0) {
        options.insideArea = setup.areaFilter == 1;
        if (const auto *area = m_selectedAreas.findById(setup.areaId))
            options.areaPolygon = area->line;
    }

    // A new project whose files the disk refuses goes again: an empty one left would pass for made.
    std::optional<ProjectNames::NewProjectPlace> place;
    if (setup.newProject)
        place.emplace(setup.parentFolder, setup.projectName);
    // The project's own files, those named after it and after the files it imports (point files,
    // copies of raw files), and its sub-folders while empty. The files it shares its names with
    // an acquisition job (the marks, the planned lines) or another program wrote meanwhile are
    // none of them.
    // Looked up by each dot of a name: a folder of many entries is gone through once.
    QSet<QString> storedNames { setup.projectName };
    for (const QString &path : setup.files)
        storedNames.insert(AddFilesSetup::storedName(path));
    const QString staging = Tvl::MbeProc::SWShared::FileSets::stagingFolder(
        Tvl::Util::joinPath(setup.parentFolder, setup.projectName));
    const auto projectMade = [&storedNames, &staging](const QFileInfo &entry) {
        const QString name = entry.fileName();
        if (entry.isDir() && !entry.isSymLink() && Tvl::Util::samePath(entry.filePath(), staging))
            return true;
        if (entry.isDir())
            return !entry.isSymLink()
                && QStringList { QStringLiteral("Export"), QStringLiteral("LogFiles"), QStringLiteral("EditStates") }
                       .contains(name)
                && QDir(entry.filePath()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        if (name == QLatin1String("Project.lnk"))
            return true;
        for (int dot = name.indexOf(QLatin1Char('.')); dot > 0; dot = name.indexOf(QLatin1Char('.'), dot + 1)) {
            if (storedNames.contains(name.left(dot)))
                return true;
        }
        return false;
    };
    if (setup.newProject && !createProject(setup)) {
        // Only a folder this run made: one that was there may be another instance's project.
        if (place->madeFolder())
            place->removeWhatWasMade(projectMade);
        result.status = 1;
        return result;
    }
    if (!isOpen()) {
        result.status = 1;
        return result;
    }
    if (setup.newProject) {
        m_projectSettings.rawFileUserFolder = setup.firstFileFolder();
        m_projectSettings.rawFileLocation
            = setup.copyRawFiles ? 1 : (setup.hasOwnFormatFiles() ? 2 : 1);
    }
    QElapsedTimer timer;
    timer.start();
    QStringList lines;
    bool reloadArea = false;
    const bool rawFailed = setup.rawData && !processRawFiles(setup, progress, result, lines);

    // Known files stay out unless asked for; the whole stored name decides, never a prefix.
    // While another instance's save waits, a line either side knows (or a point file in the
    // folder) is not imported: put in place, it would replace a file the index on the disk
    // names, before the merge decides whose line stays.
    QString refusedWhy;
    const bool othersWait = refusedAsOthers(&refusedWhy);
    // No index can be saved with the lines while a line a cut-short import left is not whole.
    const bool notWhole = !m_linesNotWhole.isEmpty();
    if (notWhole)
        refusedWhy = tr("a line a cut-short import left is not whole (%1); an open by the account "
                        "that ran that import makes it whole")
                         .arg(m_linesNotWhole.join(QStringLiteral("; ")));
    QStringList paths;
    for (const QString &path : setup.files) {
        const QString name
            = PointImportRunner::storedNameOf(path, Tvl::Decode::detectFileType(path));
        const bool known = m_index.findFileByName(name) != m_index.end();
        if (notWhole
            || (othersWait
                && (known
                    || (m_savedThere && m_savedThere->findFileByName(name) != m_savedThere->end())
                    || QFileInfo::exists(Tvl::Util::joinPath(getProjectFolder(), name))))) {
            lines << tr("Not imported, its files could not be written: ")
                    + QFileInfo(path).fileName() + QStringLiteral(": ") + refusedWhy;
            result.unwrittenFiles << QDir::toNativeSeparators(path) + QStringLiteral(": ")
                    + refusedWhy;
            continue;
        }
        if (setup.reimportExisting || !known)
            paths << path;
    }

    if (!paths.isEmpty()) {
        std::set<int32_t> before;
        for (const auto &entry : m_index.entries())
            before.insert(entry.first);
        options.includeRejected = setup.includeRejected;
        options.copyRawFiles = setup.copyRawFiles && !setup.rawData;
        options.useIntensity = setup.useIntensity;
        options.noHeightTransformation = setup.noHeightTransformation;
        options.useGpsHeights = setup.useGpsHeights;
        options.heightScaleFactor = setup.heightScaleFactor;
        options.overruleDateMode = setup.overruleDateMode;
        options.overruleDateTime = setup.overruleDateTime;
        if (!setup.asciiFormatName.isEmpty()) {
            // Read on every import: the wizard may just have customised the format.
            Tvl::Decode::Fmt::FormatDefCollection formats;
            if (m_pointFormats) {
                formats = *m_pointFormats;
            } else {
                const QString folder = Tvl::AppUtil::appSettingsFolder(false);
                if (!folder.isEmpty())
                    formats.readFile(
                        Tvl::Util::joinPath(folder, QStringLiteral("ASCIIFormats.xml")));
            }
            if (const auto *format = formats.find(setup.asciiFormatName))
                options.asciiFormat = *format;
        }

        if (!setup.rawData) {
            int32_t code = 0;
            QString description;
            if (detectProjectCrs(paths, options, code, description)) {
                setProjectCrs(Tvl::Math::CRSDef(code));
                result.message = tr("The CRS/EPSG Code of the project was automatically detected "
                                    "from the first geographical position in one of the "
                                    "files.\nThe code was set to ")
                    + QString::number(code) + QStringLiteral(", ") + description;
            }
        }

        PointImportContext context;
        context.grid = &m_grid;
        context.index = &m_index;
        context.fileCache = &m_fileCache;
        context.options = &options;
        context.files = &paths;
        context.projectFolder = getProjectFolder();
        const int code = m_importRunner.run(context, progress);
        switch (code) {
        case PointImportRunner::ConversionFailed:
            result.status = 7;
            break;
        case PointImportRunner::ConverterMissing:
            result.status = 6;
            break;
        case PointImportRunner::NoDiskSpace:
            result.status = 5;
            break;
        case PointImportRunner::Cancelled:
            result.status = 4;
            break;
        default:
            // Files that could not be written are named with their cause; the run is an import
            // of the others, and no import at all when none of them came in.
            result.status = !context.unwrittenFiles.isEmpty() && context.totalPoints == 0 ? 5
                : paths.isEmpty()                                                       ? 2
                                                                                        : 0;
        }
        // What came back from a failed raw import is imported, but the run did not succeed.
        if (rawFailed && result.status == 0)
            result.status = 9;
        result.pointCount = context.totalPoints;
        const qint64 ms = std::max<qint64>(timer.elapsed(), 1);
        result.elapsedSeconds = int32_t(ms / 1000);
        result.pointsPerSecond = ms < 2 ? context.totalPoints * 1000u
                                        : uint64_t(double(context.totalPoints) * 1000.0 / ms);
        // Only the files that came in: the others are named with their causes.
        result.fileCount = int32_t(context.importedFiles);
        result.area = context.regridArea;
        std::map<qint32, QString> reimported;
        for (qint32 id : context.reimportedIds) {
            const auto entry = m_index.find(id);
            if (entry != m_index.end())
                reimported[id] = m_index.getFilePath(entry);
        }
        dropHeldEdits(reimported, tr("the file was imported again"));
        if (!reimported.empty()) {
            // Undo steps and the loaded pings find soundings by their place in the file, where
            // the import put others: the steps are let go, the area is loaded anew.
            letUndoStepsGo(reimported,
                tr("they name soundings by their place in %1, which the import filled anew."));
            reloadArea = std::any_of(m_inspection.pings().begin(), m_inspection.pings().end(),
                [&reimported](const Tvl::Data::PingResult &ping) {
                    return reimported.count(ping.fileId) != 0;
                });
        }
        result.skippedFiles = context.skippedFiles;
        for (const auto &entry : m_index.entries()) {
            if (!before.count(entry.first))
                result.newFileIds.insert(entry.first);
        }
        for (const QString &skipped : context.skippedFiles)
            lines << tr("Skipped (no points read): ") + QFileInfo(skipped).fileName();
        for (int i = 0; i < context.unwrittenFiles.size(); ++i) {
            const QString &unwritten = context.unwrittenFiles.at(i);
            lines << tr("Not imported, its files could not be written: ")
                    + QFileInfo(unwritten).fileName() + QStringLiteral(": ")
                    + context.unwrittenCauses.value(i);
            result.unwrittenFiles << QDir::toNativeSeparators(unwritten) + QStringLiteral(": ")
                    + context.unwrittenCauses.value(i);
        }
        for (const QString &unread : context.unreadFiles)
            lines << tr("Not imported, it could not be read: ") + unread;
        for (const QString &refused : context.refusedFiles)
            lines << tr("Not imported: ") + refused;
        result.unreadFiles = context.unreadFiles;
        result.refusedFiles = context.refusedFiles;
        result.readErrors = context.readErrors;
        lines += context.readErrors;
        // A per-file grid of another layout could not be merged: the whole grid is built
        // again on the next import that is not cancelled.
        if (context.gridNeedsRebuild)
            m_gridNeedsRebuild = true;
    }

    const QString indexFailure = saveIndex();
    if (!indexFailure.isEmpty()) {
        m_lastError = indexFailure;
        result.status = 1;
    }
    // Its own files could not be written (a full disk, a quota) and nothing came in. A project
    // left empty by a cancel, a converter or files without points is made, and stays.
    const bool unwritable = result.status == 1 || result.status == 5;
    if (place && m_index.fileCount() == 0 && unwritable) {
        closeProject(Closing::WriteNothing);
        place->removeWhatWasMade(projectMade);
        return result;
    }
    if (indexFailure.isEmpty() && (result.status == 0 || (rawFailed && result.status == 9))) {
        // What a failed raw import gave back was imported: its cells are brought up to date.
        if (m_gridNeedsRebuild) {
            rebuildGrid(progress, 0);
        } else {
            // Re-imported files: their old and new extents are built again from the points.
            if (!result.area.isNull())
                updateGridArea(progress, result.area, false, false);
            if (isCorrectedConfidenceOn())
                rebuildCorrectedConfidenceLayer(progress);
        }
    }
    // The grid is built again from the points when it cannot be read; the history says why.
    QString gridError;
    if (!writeGridFile(&gridError)) {
        m_gridDirty = true;
        lines << tr("The grid file could not be written: %1").arg(gridError);
    }

    loadTracks(true);
    syncFileLines();
    m_recentProjects.touch(getIndexFilePath(), qint32(m_index.fileCount()));
    createSourceShortcut(setup.lastFolder);
    if (reloadArea) {
        // A copy: the load empties the record first.
        const Tvl::Math::OrientedBox2D area = m_inspection.record().area;
        setInspectionArea(true, area, nullptr);
    }
    logChange(ChangeFilesAdded, lines);
    return result;
}

bool ProjectManagement::processRawFiles(AddFilesSetup &setup, Tvl::Util::IProgress *progress,
    AddFilesResult &result, QStringList &lines)
{
    Tvl::Plugin::PluginInterface *plugin = m_rawDataPlugin ? m_rawDataPlugin() : nullptr;
    if (!plugin || setup.files.isEmpty())
        return true;
    Tvl::MbeProc::MbeProcSettings &settings = setup.procSettings;
    settings.outputFolder = getProjectFolder();
    settings.setLogFolder(getLogFolder());
    setup.resetPointImportOptions();

    const Tvl::Plugin::ExecuteResult processed
        = plugin->execute(settings.toVariantMap(), setup.files, progress);
    setup.files = processed.resultFiles;
    // Raw files whose records could not be decoded are named, whatever else came of the run.
    if (!processed.message.isEmpty()) {
        result.rawWarnings = processed.message.split(QLatin1Char('\n'));
        lines += result.rawWarnings;
    }
    if (processed.resultFiles.isEmpty() || processed.status > 1) {
        result.status = 9;
        lines << QStringLiteral("The Raw Import Failed. Config:") + settings.configFile;
        return false;
    }
    lines << QStringLiteral("Raw Import of %1 Files. Used Survey Config:")
                 .arg(processed.resultFiles.size())
            + settings.configFile;
    for (const QString &path : processed.resultFiles)
        lines << QFileInfo(path).fileName();
    takeCrsFromConfiguration(settings.configFile, result);
    return true;
}

void ProjectManagement::takeCrsFromConfiguration(const QString &configFile, AddFilesResult &result)
{
    const auto epsgOf = [](const Tvl::Math::CRSDef &crs) {
        return crs.kind == Tvl::Math::CRSDef::KindEpsg
            ? QString::fromStdWString(crs.definition).toInt()
            : 0;
    };
    if (epsgOf(m_index.getProjectCrs()) != 0)
        return;
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    if (!configuration.loadFromFile(configFile))
        return;
    const Tvl::Math::CRSDef crs = configuration.geodeticSettings.getCRSDef();
    if (epsgOf(crs) == 0)
        return;
    setProjectCrs(crs);
    result.message = QStringLiteral("The Project CRS was extracted from the selected survey "
                                    "configuration. It is set to: ")
        + Tvl::GDALWrapper::crsDisplayText(crs) + QLatin1Char('.');
}

bool ProjectManagement::detectProjectCrs(const QStringList &paths,
    const PointImportOptions &options, int32_t &code, QString &description) const
{
    code = 0;
    description.clear();
    // A CRS the user chose is kept, also one that is no EPSG code.
    const Tvl::Math::CRSDef crs = m_index.getProjectCrs();
    const bool epsgZero = crs.kind == Tvl::Math::CRSDef::KindEpsg
        && QString::fromStdWString(crs.definition).toInt() == 0;
    if (crs.kind != Tvl::Math::CRSDef::KindNone && !epsgZero)
        return false;
    Tvl::Decode::ResultReaderOptions readerOptions;
    Tvl::Decode::Fmt::FormatDef format = options.asciiFormat;
    if (!format.Description.isEmpty() && !format.fields.isEmpty())
        readerOptions.codecOptions = &format;
    double latitude = 0.0;
    double longitude = 0.0;
    if (!Tvl::Decode::firstPositionOfFiles(latitude, longitude, paths, readerOptions))
        return false;
    code = Tvl::GDALWrapper::utmEpsgForPosition(latitude, longitude, &description);
    return code != 0;
}

void ProjectManagement::syncFileLines()
{
    m_plannedLines.syncFileLines(m_index, nullptr, 70);
}

bool ProjectManagement::buildAreaGrid(Tvl::Grid::Grid &target, double cellSize,
    const Tvl::Math::Rect2D &area, bool includeInterpolated, Tvl::Util::IProgress *progress)
{
    std::set<int32_t> excluded;
    if (!includeInterpolated) {
        for (const QString &name :
            { interpolatedPointsFileName(), legacyInterpolatedPointsResultName() }) {
            for (const auto &[id, entry] : m_index.entries()) {
                if (entry.name == name.toStdWString())
                    excluded.insert(id);
            }
        }
    }
    return ProjectGridBuilder(m_grid, m_index, m_fileCache)
        .buildAreaGrid(target, cellSize, area, excluded, progress);
}

uint64_t ProjectManagement::getSoundingCountInBox(const Tvl::Math::OrientedBox2D &box)
{
    return uint64_t(Tvl::Grid::Utils(m_grid, nullptr).countSoundingsInBox(box));
}

int32_t ProjectManagement::getInterpolatedPointsFileId() const
{
    for (const QString &name :
        { interpolatedPointsFileName(), legacyInterpolatedPointsResultName() }) {
        for (const auto &[id, entry] : m_index.entries()) {
            if (entry.name == name.toStdWString())
                return id;
        }
    }
    return 0;
}

bool ProjectManagement::hasInterpolatedPoints() const
{
    return getInterpolatedPointsFileId() != 0;
}

QString ProjectManagement::removeInterpolation(Tvl::Util::IProgress *progress)
{
    if (!hasInterpolatedPoints())
        return QString();
    QString failure;
    removeFiles({ interpolatedPointsFileName(), legacyInterpolatedPointsResultName() }, &failure);
    rebuildGrid(progress, 1, false, 1, 1, 0.0);
    return failure;
}

bool ProjectManagement::isCorrectedConfidenceOn() const
{
    const int32_t index = m_grid.indexOfLayerKind(Tvl::Grid::LayerCorrectedConfidence);
    return isOpen() && index >= 0 && m_grid.layer(index)->isVisible();
}

bool ProjectManagement::isIntensityOn() const
{
    const int32_t index = m_grid.indexOfLayerKind(Tvl::Grid::LayerIntensity);
    return isOpen() && index >= 0 && m_grid.layer(index)->isVisible();
}

bool ProjectManagement::writeGridFile(QString *error)
{
    // Built from this side's lines alone, it would stand for the other's project too; held,
    // it is written by a later save.
    if (QString why; refusedAsOthers(&why)) {
        m_gridWriteFailure = why;
        if (error != nullptr)
            *error = why;
        m_gridDirty = true;
        return false;
    }
    Tvl::Grid::GridFile file(m_grid);
    if (!file.write(getGridFilePath())) {
        m_gridWriteFailure = file.errorString();
        if (error != nullptr)
            *error = file.errorString();
        return false;
    }
    m_gridWriteFailure.clear();
    m_gridDirty = false;
    return true;
}

unsigned ProjectManagement::rebuildGrid(Tvl::Util::IProgress *progress, int saveMode,
    bool clearAll, int correctedConfidenceMode, int intensityMode, double newCellSize)
{
    GridRebuildRequest request;
    request.clearAll = clearAll;
    request.correctedConfidenceMode = correctedConfidenceMode;
    request.intensityMode = intensityMode;
    request.newCellSize = newCellSize;
    bool cancelled = false;
    unsigned problems
        = ProjectGridBuilder(m_grid, m_index, m_fileCache).rebuild(request, progress, cancelled);
    if (cancelled)
        return std::max(problems, 1u);
    m_gridNeedsRebuild = false;
    if (saveMode == 1) {
        if (progress)
            progress->setText(tr("Saving Grid"));
        if (writeGridFile())
            logChange(ChangeGridRebuilt);
        else
            ++problems;
    } else {
        m_gridDirty = true;
    }
    return problems;
}

bool ProjectManagement::updateGridArea(Tvl::Util::IProgress *progress,
    const Tvl::Math::Rect2D &area, bool clearLayers, bool writeFile)
{
    const bool done = ProjectGridBuilder(m_grid, m_index, m_fileCache)
                          .updateArea(area, clearLayers, progress);
    // A failed write is left to the next save.
    if (!writeFile || !writeGridFile())
        m_gridDirty = true;
    logChange(ChangeGridArea);
    return done;
}

bool ProjectManagement::refreshCells(
    const CellSet &cells, const std::vector<const Tvl::Data::PingResult *> &pings)
{
    const bool refreshed
        = ProjectGridBuilder(m_grid, m_index, m_fileCache).refreshCells(cells, pings);
    if (refreshed)
        m_gridDirty = true;
    return refreshed;
}

bool ProjectManagement::rebuildCorrectedConfidenceLayer(Tvl::Util::IProgress *progress)
{
    const bool allRead = ProjectGridBuilder(m_grid, m_index, m_fileCache)
                             .rebuildCorrectedConfidenceLayer(progress);
    return allRead;
}

bool ProjectManagement::setInspectionArea(
    bool load, const Tvl::Math::OrientedBox2D &area, Tvl::Util::IProgress *progress)
{
    if (progress)
        progress->setProgress(0);
    const bool committed = commitPointEdits(false, 0, QString());
    // The edits a file refused outlive the loaded pings.
    if (!m_refusedPings.empty()) {
        std::vector<const Tvl::Data::PingResult *> refused;
        for (const Tvl::Data::PingResult &ping : m_inspection.pings()) {
            if (m_refusedPings.count(InspectionAreaPoints::PingKey(ping.fileId, ping.recordPosition)))
                refused.push_back(&ping);
        }
        Tvl::Sp::PingEditList left;
        left.addPings(refused);
        m_pendingEdits.merge(left);
        m_refusedPings.clear();
    }
    m_inspection.clear(true);
    // Whole cells around every inside beam are loaded, so that the cells an edit touches can
    // be rebuilt from memory; the filters' border cells come on top.
    Tvl::Math::OrientedBox2D grown = area;
    grown.inflate((m_filterBorderCells + 1.5) * m_grid.cellSize());
    bool queried = false;
    if (load) {
        Tvl::Sp::FileQueryResults query;
        m_index.queryPings(query, grown, -1);
        size_t count = 0;
        for (const Tvl::Sp::FileQueryResult &file : query)
            count += file.values.size();
        queried = count > 0;
        m_inspection.reservePings(count);
        Tvl::Sp::QueryPingIterator pings(query, m_fileCache);
        int reported = 0;
        while (pings.next()) {
            m_inspection.addPing(pings.ping(), area, grown, m_grid);
            const int percent = pings.progress();
            if (percent > reported) {
                reported = percent;
                if (progress && progress->setProgress(percent))
                    break;
            }
        }
    } else {
        m_inspection.clear(false);
    }
    // Loaded again, a pending edit shows on its ping and is written from there.
    const std::set<InspectionAreaPoints::PingKey> taken = m_inspection.takePendingEdits(m_pendingEdits);
    m_pendingEdits.edits.erase(std::remove_if(m_pendingEdits.edits.begin(),
                                   m_pendingEdits.edits.end(),
                                   [&taken](const Tvl::Sp::PingEdit &edit) {
                                       return taken.count(InspectionAreaPoints::PingKey(
                                                  edit.fileId, edit.recordPosition))
                                           != 0;
                                   }),
        m_pendingEdits.edits.end());
    m_refusedPings.insert(taken.begin(), taken.end());
    m_inspection.finishLoad(area);
    if (queried)
        ++m_inspectionLoadCount;
    emit inspectionReloaded();
    logChange(ChangeInspectionArea);
    return committed;
}

void ProjectManagement::setFilterPreview(bool on)
{
    m_inspection.setPreview(on);
    logChange(ChangeFilterPreview);
}

void ProjectManagement::buildSlice(const Tvl::Math::OrientedBox2D &slice,
    const Tvl::Math::PolyLine3D &line, bool withCells, bool withProfile)
{
    m_inspection.buildSlice(slice, line, withCells, withProfile, m_grid);
}

bool ProjectManagement::setPointsRejected(
    bool reject, const std::vector<qint32> &indexes, Tvl::Math::Rect2D *extent)
{
    if (!m_inspection.markRejected(reject, indexes, extent))
        return false;
    return commitPointEdits(false, Undo3DViewEdit, reject ? tr("Rejected") : tr("Accepted"));
}

namespace {

// Appends to own what edit changes beyond the held steps' edits of its ping that stay held
// (heldOfPing, in the steps' order): a beam (or the correction) in the state the last of them
// gives it is theirs.
void ownEditOf(const Tvl::Sp::PingEdit &edit,
    const std::vector<const Tvl::Sp::PingEdit *> &heldOfPing, Tvl::Sp::PingEditList &own)
{
    std::map<qint32, const Tvl::Sp::BeamEdit *> earlier;
    const Tvl::Sp::PingEdit *correction = nullptr;
    for (const Tvl::Sp::PingEdit *held : heldOfPing) {
        for (const Tvl::Sp::BeamEdit &beam : held->beamEdits)
            earlier[beam.beamIndex] = &beam;
        if (held->hasCorrectionEdit)
            correction = held;
    }
    const auto same = [](const Tvl::Sp::BeamEdit &a, const Tvl::Sp::BeamEdit &b) {
        return a.flags == b.flags && a.hasCorrection == b.hasCorrection
            && a.classification == b.classification && a.intensity == b.intensity
            && a.correction == b.correction;
    };
    Tvl::Sp::PingEdit mine = edit;
    mine.beamEdits.clear();
    for (const Tvl::Sp::BeamEdit &beam : edit.beamEdits) {
        const auto found = earlier.find(beam.beamIndex);
        if (found == earlier.end() || !same(*found->second, beam))
            mine.beamEdits.push_back(beam);
    }
    if (mine.hasCorrectionEdit && correction != nullptr
        && correction->correctionApplies == edit.correctionApplies
        && correction->correction == edit.correction)
        mine.hasCorrectionEdit = false;
    if (!mine.beamEdits.empty() || mine.hasCorrectionEdit)
        own.edits.push_back(std::move(mine));
}

} // namespace

bool ProjectManagement::commitPointEdits(bool saveGrid, int undoKind, const QString &title)
{
    m_lastCommitWritten = true;
    m_lastCommitArea = Tvl::Math::Rect2D();
    if (m_inspection.isPreviewActive())
        return false;
    Tvl::Sp::PingEditList edits;
    edits.addPings(m_inspection.pings());
    const bool any = !edits.isEmpty() || !m_pendingEdits.isEmpty();
    using PingKey = InspectionAreaPoints::PingKey;
    const auto keyOf = [](const Tvl::Sp::PingEdit &edit) {
        return PingKey(edit.fileId, edit.recordPosition);
    };
    // The loaded pings whose marks stay held should the commit fail on its way (memory run
    // out): made before anything is written, since nothing may be allocated then.
    std::set<PingKey> unwrittenLoaded;
    if (any) {
        unwrittenLoaded = m_refusedPings;
        for (const Tvl::Sp::PingEdit &edit : edits.edits)
            unwrittenLoaded.insert(keyOf(edit));
        qDebug().noquote() << "Writing Back "
                + QString::number(edits.edits.size() + m_pendingEdits.edits.size())
                + " PointEdits";
    }
    m_refusedPings.clear();
    m_refusedFiles.clear();
    if (any) {
        const qint64 firstSequence = m_fileCache.writeCount() + 1;
        Tvl::Sp::PingEditList held;
        std::swap(held, m_pendingEdits);
        // The steps whose edits a file refused were made before this one: each goes in first as
        // the undo step it was, so that this step holds its own edits alone.
        std::vector<HeldStep> steps;
        steps.swap(m_heldSteps);
        const UndoItem *const topBefore = topUndoItem();
        // Set while a step that records undo has written edits its undo step may not hold yet.
        bool unrecorded = false;
        // Set once the held edits are the project's again.
        bool settled = false;
        HeldStep own { undoKind, title, {}, {} };
        bool ownKept = false;
        SpatialAccessor::UndoOutcome ownOutcome = SpatialAccessor::UndoOutcome::NoStep;
        int stepsBefore = 0;
        try {
            for (HeldStep &step : steps) {
                SpatialAccessor earlier(*this, step.undoKind, step.title, false);
                const qint64 before = m_fileCache.writeCount();
                unrecorded = step.undoKind != 0;
                earlier.writePingEdits(step.edits);
                // Logged and kept as a step once some of it reached the file; the rest of a step
                // whose other files took their part is that step still.
                earlier.setRecordsUndo(step.undoKind != 0 && m_fileCache.writeCount() > before);
                m_lastCommitArea.unite(earlier.getChangedArea());
                UndoItem *const top = topUndoItem();
                const std::shared_ptr<const int> partOf = step.partOf.lock();
                if (top != nullptr && partOf != nullptr && partOf == top->life().lock())
                    earlier.releaseInto(*top);
                else
                    earlier.release(true);
                unrecorded = false;
            }
            // A commit that is no step of its own (a save, a new area) writes only what was held:
            // the marks of the loaded pings, which the held steps wrote already where they could.
            SpatialAccessor accessor(*this, undoKind, title, undoKind != 0);
            unrecorded = undoKind != 0;
            if (!edits.isEmpty())
                accessor.writePingEdits(edits);
            m_lastCommitArea.unite(accessor.getChangedArea());
            m_gridDirty = true;
            // An edit counts as saved once it is in its file; the others stay held, unless their
            // file or ping is no longer the one they were made on.
            std::vector<const Tvl::Sp::PingEdit *> refused;
            std::set<PingKey> loaded;
            for (const Tvl::Sp::PingEdit &edit : edits.edits) {
                loaded.insert(keyOf(edit));
                if (edit.sequence < firstSequence)
                    refused.push_back(&edit);
            }
            const size_t loadedRefused = refused.size();
            // Those of pings not loaded are told as the loaded ones are, once.
            for (const HeldStep &step : steps) {
                for (const Tvl::Sp::PingEdit &edit : step.edits.edits) {
                    if (edit.sequence < firstSequence && !loaded.count(keyOf(edit)))
                        refused.push_back(&edit);
                }
            }
            const std::set<qint32> lost = noteRefusedEdits(refused);
            const auto stillHeld = [&](const Tvl::Sp::PingEdit &edit) {
                return edit.sequence < firstSequence && !edit.pingMissing
                    && !lost.count(edit.fileId);
            };
            std::set<PingKey> refusedPings;
            for (size_t i = 0; i < loadedRefused; ++i) {
                if (stillHeld(*refused[i]))
                    refusedPings.insert(keyOf(*refused[i]));
            }
            std::set<PingKey> heldPings;
            for (const HeldStep &step : steps) {
                for (const Tvl::Sp::PingEdit &edit : step.edits.edits) {
                    if (stillHeld(edit))
                        heldPings.insert(keyOf(edit));
                }
            }
            Tvl::Sp::PingEditList pending;
            for (const Tvl::Sp::PingEdit &edit : held.edits) {
                if (heldPings.count(keyOf(edit)) && !loaded.count(keyOf(edit)))
                    pending.edits.push_back(edit);
            }
            if (!pending.isEmpty())
                pending.area = held.area;
            // This step's own refused edits, beside what the steps before it hold on the same
            // pings, are a held step of their own.
            own.edits.area = edits.area;
            own.edits.estimatedSize = edits.estimatedSize;
            // The held steps' edits of each refused ping, gathered once: a commit costs what
            // its edits and the held ones do, not their product.
            std::map<PingKey, std::vector<const Tvl::Sp::PingEdit *>> heldOfPing;
            for (const HeldStep &step : steps) {
                for (const Tvl::Sp::PingEdit &edit : step.edits.edits) {
                    if (stillHeld(edit) && refusedPings.count(keyOf(edit)))
                        heldOfPing[keyOf(edit)].push_back(&edit);
                }
            }
            const std::vector<const Tvl::Sp::PingEdit *> noneHeld;
            for (size_t i = 0; i < loadedRefused; ++i) {
                if (!stillHeld(*refused[i]))
                    continue;
                const auto found = heldOfPing.find(keyOf(*refused[i]));
                ownEditOf(*refused[i], found == heldOfPing.end() ? noneHeld : found->second,
                    own.edits);
            }
            steps.reserve(steps.size() + 1);
            // From here on nothing is allocated: the held edits become the project's whole.
            for (HeldStep &step : steps) {
                auto &stepEdits = step.edits.edits;
                stepEdits.erase(std::remove_if(stepEdits.begin(), stepEdits.end(),
                                    [&](const Tvl::Sp::PingEdit &edit) { return !stillHeld(edit); }),
                    stepEdits.end());
            }
            steps.erase(std::remove_if(steps.begin(), steps.end(),
                            [](const HeldStep &step) { return step.edits.edits.empty(); }),
                steps.end());
            m_refusedPings.swap(refusedPings);
            m_pendingEdits = std::move(pending);
            m_heldSteps.swap(steps);
            settled = true;
            m_inspection.clearChangeMarks(m_refusedPings);
            m_lastCommitWritten = refused.empty();
            stepsBefore = m_undoStack.count();
            const SpatialAccessor::UndoOutcome outcome = accessor.release(true);
            ownOutcome = outcome;
            unrecorded = false;
            // A step on top of the one a held part belongs to parts them for good.
            if (topUndoItem() != topBefore) {
                for (HeldStep &step : m_heldSteps)
                    step.partOf.reset();
            }
            if (!own.edits.edits.empty()) {
                if (outcome == SpatialAccessor::UndoOutcome::Pushed
                    || outcome == SpatialAccessor::UndoOutcome::PushedAlone)
                    own.partOf = topUndoItem() != nullptr ? topUndoItem()->life()
                                                          : std::weak_ptr<const int>();
                m_heldSteps.push_back(std::move(own));
                ownKept = true;
            }
        } catch (...) {
            if (!settled) {
                keepUnwrittenEdits(firstSequence, steps, held, edits, unwrittenLoaded);
            } else if (!ownKept && !own.edits.edits.empty()) {
                // Room for it was made before.
                m_heldSteps.push_back(std::move(own));
            }
            // Written edits that no undo step may hold: the older steps would take back part of
            // them.
            if (unrecorded)
                discardUndoHistory();
            if (unrecorded || topUndoItem() != topBefore) {
                for (HeldStep &step : m_heldSteps)
                    step.partOf.reset();
            }
            m_lastCommitWritten = false;
            throw;
        }
        // A view's edit has no box of its own for this: the command that made it shows the
        // notices.
        const QString named = title.isEmpty() ? tr("the edit") : QStringLiteral("'%1'").arg(title);
        if (ownOutcome == SpatialAccessor::UndoOutcome::Discarded && stepsBefore > 0)
            noteUndoStepsLetGo(tr("%1 cannot be undone, as its undo step would take too much "
                                  "memory, and the earlier steps would take back part of it.")
                                   .arg(named));
        else if (ownOutcome == SpatialAccessor::UndoOutcome::Discarded)
            m_notices << tr("%1 cannot be undone: its undo step would take too much memory.")
                             .arg(named);
        else if (ownOutcome == SpatialAccessor::UndoOutcome::PushedAlone && stepsBefore > 0)
            noteUndoStepsLetGo(
                tr("the undo step of %1 takes so much memory that it is kept alone.").arg(named));
        // The written edits are in the point files now: the cells under them are built again.
        if (!m_lastCommitArea.isNull())
            updateGridArea(nullptr, m_lastCommitArea, false, false);
    }
    if (saveGrid && m_gridDirty)
        writeGridFile();
    return any;
}

void ProjectManagement::keepUnwrittenEdits(qint64 firstSequence, std::vector<HeldStep> &steps,
    Tvl::Sp::PingEditList &held, const Tvl::Sp::PingEditList &loaded,
    std::set<InspectionAreaPoints::PingKey> &unwrittenLoaded)
{
    // Memory may have run out: nothing here allocates. What reached its file is written; the
    // rest is held as before.
    const auto written = [firstSequence](const Tvl::Sp::PingEdit &edit) {
        return edit.sequence >= firstSequence;
    };
    for (HeldStep &step : steps) {
        auto &stepEdits = step.edits.edits;
        stepEdits.erase(std::remove_if(stepEdits.begin(), stepEdits.end(), written), stepEdits.end());
    }
    steps.erase(std::remove_if(steps.begin(), steps.end(),
                    [](const HeldStep &step) { return step.edits.edits.empty(); }),
        steps.end());
    m_heldSteps.swap(steps);
    // A pending edit shows a held one on its ping once loaded.
    held.edits.erase(std::remove_if(held.edits.begin(), held.edits.end(),
                         [this](const Tvl::Sp::PingEdit &edit) {
                             for (const HeldStep &step : m_heldSteps) {
                                 for (const Tvl::Sp::PingEdit &other : step.edits.edits) {
                                     if (other.fileId == edit.fileId
                                         && other.recordPosition == edit.recordPosition)
                                         return false;
                                 }
                             }
                             return true;
                         }),
        held.edits.end());
    std::swap(m_pendingEdits, held);
    for (const Tvl::Sp::PingEdit &edit : loaded.edits) {
        if (written(edit))
            unwrittenLoaded.erase(InspectionAreaPoints::PingKey(edit.fileId, edit.recordPosition));
    }
    m_refusedPings.swap(unwrittenLoaded);
    m_inspection.clearChangeMarks(m_refusedPings);
}

std::set<qint32> ProjectManagement::noteRefusedEdits(
    const std::vector<const Tvl::Sp::PingEdit *> &refused)
{
    std::set<qint32> lost;
    if (refused.empty())
        return lost;
    // Per file: the edits refused, and those whose ping is no longer at its place.
    std::map<qint32, std::pair<qint64, qint64>> editsByFile;
    for (const Tvl::Sp::PingEdit *edit : refused) {
        const qint64 count = std::max<qint64>(1, qint64(edit->beamEdits.size()));
        auto &counts = editsByFile[edit->fileId];
        (edit->pingMissing ? counts.second : counts.first) += count;
    }
    for (const auto &[id, counts] : editsByFile) {
        RefusedFile file;
        const auto entry = m_index.find(id);
        file.path = entry != m_index.end() ? m_index.getFilePath(entry)
                                           : tr("the point file of id %1").arg(id);
        if (counts.second > 0) {
            RefusedFile moved = file;
            moved.edits = counts.second;
            moved.dropped = true;
            moved.reason = tr("the sounding they were made on is no longer at its place in the "
                              "file");
            m_refusedFiles.push_back(moved);
        }
        if (counts.first == 0)
            continue;
        file.edits = counts.first;
        QFile probe(file.path);
        // Another file at the path is not the one the edits were made on: they are dropped.
        file.dropped = true;
        if (!m_fileCache.isOpenedFile(id))
            file.reason = tr("another program replaced or removed the file since the project "
                             "opened it");
        else if (!probe.exists())
            file.reason = tr("the file is gone");
        else {
            file.dropped = false;
            file.reason = probe.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)
                ? tr("the file did not take what was written into it")
                : probe.errorString();
        }
        if (file.dropped)
            lost.insert(id);
        m_refusedFiles.push_back(file);
    }
    return lost;
}

void ProjectManagement::dropHeldEdits(const std::map<qint32, QString> &files, const QString &why)
{
    std::set<qint32> fileIds;
    for (const auto &file : files)
        fileIds.insert(file.first);
    std::map<qint32, qint64> dropped = heldEditCounts();
    for (auto it = dropped.begin(); it != dropped.end();)
        it = fileIds.count(it->first) ? std::next(it) : dropped.erase(it);
    // Edits name their files by id, and ids are given out again.
    m_inspection.dropChangeMarksOf(fileIds);
    m_pendingEdits.edits.erase(
        std::remove_if(m_pendingEdits.edits.begin(), m_pendingEdits.edits.end(),
            [&fileIds](const Tvl::Sp::PingEdit &edit) { return fileIds.count(edit.fileId) != 0; }),
        m_pendingEdits.edits.end());
    for (auto it = m_refusedPings.begin(); it != m_refusedPings.end();)
        it = fileIds.count(it->first) ? m_refusedPings.erase(it) : std::next(it);
    for (auto step = m_heldSteps.begin(); step != m_heldSteps.end();) {
        auto &edits = step->edits.edits;
        edits.erase(std::remove_if(edits.begin(), edits.end(),
                        [&fileIds](const Tvl::Sp::PingEdit &edit) {
                            return fileIds.count(edit.fileId) != 0;
                        }),
            edits.end());
        step = edits.empty() ? m_heldSteps.erase(step) : std::next(step);
    }
    for (const auto &[id, count] : dropped) {
        if (count > 0)
            m_notices << tr("%1: %2 point edit(s) that the file had refused were dropped, as %3.")
                             .arg(QDir::toNativeSeparators(files.at(id)), QString::number(count),
                                 why);
    }
}

void ProjectManagement::letUndoStepsGo(const std::map<qint32, QString> &files, const QString &why)
{
    if (files.empty() || m_undoStack.count() == 0)
        return;
    m_undoStack.clear();
    QStringList names;
    for (const auto &file : files)
        names << QDir::toNativeSeparators(file.second);
    noteUndoStepsLetGo(why.arg(names.join(QStringLiteral(", "))));
}

void ProjectManagement::noteUndoStepsLetGo(const QString &why)
{
    m_notices << tr("The undo steps were let go: %1").arg(why);
}

std::map<qint32, qint64> ProjectManagement::heldEditCounts() const
{
    std::map<qint32, qint64> counts;
    for (const Tvl::Sp::PingEdit &edit : m_pendingEdits.edits)
        counts[edit.fileId] += std::max<qint64>(1, qint64(edit.beamEdits.size()));
    for (const Tvl::Data::PingResult &ping : m_inspection.pings()) {
        if (!m_refusedPings.count(InspectionAreaPoints::PingKey(ping.fileId, ping.recordPosition)))
            continue;
        for (const Tvl::Data::PingBeam &beam : ping.beams)
            counts[ping.fileId] += (beam.flags & Tvl::Sp::PingEditList::EditedFlag) ? 1 : 0;
    }
    return counts;
}

QString ProjectManagement::refusedPointEditsNotice(bool droppedOnly) const
{
    if (m_lastCommitWritten || m_refusedFiles.empty())
        return QString();
    QStringList kept;
    QStringList dropped;
    for (const RefusedFile &file : m_refusedFiles)
        (file.dropped ? dropped : kept) << tr("%1: %2 point edit(s) (%3)")
                                               .arg(QDir::toNativeSeparators(file.path),
                                                   QString::number(file.edits), file.reason);
    QStringList text;
    if (!kept.isEmpty() && !droppedOnly)
        text << tr("Point edits could not be written into their files. They are kept as edited "
                   "and the next save writes them once the file takes them:")
             << kept;
    if (!dropped.isEmpty())
        text << tr("Point edits were dropped: what they were made on is no longer in the file, "
                   "and they are written onto no other sounding:")
             << dropped;
    return text.join(QLatin1Char('\n'));
}
