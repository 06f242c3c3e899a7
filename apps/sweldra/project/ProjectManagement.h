#pragma once

#include "areas/ValidationRules.h"
#include "history/ProjectHistoryLog.h"
#include "history/ValidationRectangleContainer.h"
#include "project/AddFilesResult.h"
#include "project/InspectionAreaPoints.h"
#include "project/PointImportRunner.h"
#include "project/ProjectFolderHold.h"
#include "project/ProjectLock.h"
#include "project/ProjectGridBuilder.h"
#include "decode/formats/FormatDefCollection.h"
#include "decode/sp/PingEditList.h"
#include "decode/sp/PointFileCache.h"
#include "filter/FilterGroupCollection.h"
#include "grid/Grid.h"
#include "grid/holes/HoleList.h"
#include "math/CRSDef.h"
#include "planning/geolocators/GLCollectionWrapper.h"
#include "project/ProjectPlannedLines.h"
#include "project/ProjectSettings.h"
#include "project/RecentProjectList.h"
#include "project/SpatialAccessor.h"
#include "project/TrackInfo.h"
#include "store/Index.h"
#include "util/areas/TvlGeometryCollection.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUndoStack>

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class IUndoExecuter;
class UndoItem;
class IShortcutWriter;
class IThumbnailSource;
struct AddFilesSetup;
struct PointImportOptions;

namespace Tvl::Plugin {
class PluginInterface;
}

namespace Tvl::Util {
class IProgress;
}

// The open project of the processing program: its folder, point store, grid, history, lock,
// settings and tracks. One object lives as long as the program; without an open project every
// getter answers for the empty state. GUI thread only.
class ProjectManagement : public QObject
{
    Q_OBJECT

public:
    // Bits of openProject's result; 0 is a clean open.
    enum OpenFlag : int {
        OpenIndexFailed = 0x1,
        OpenGridFailed = 0x2,
        OpenTracksFailed = 0x8,
        OpenNotClosed = 0x10,
        OpenInUseByOther = 0x20,
        OpenInOtherInstance = 0x40,
        OpenReadOnly = 0x80,
        // With OpenIndexFailed: the project's path cannot be taken; lastError() says why.
        OpenPathRefused = 0x100,
    };
    // Bits of logChange.
    enum Change : int {
        ChangeFilters = 0x1,
        ChangeFilterSelected = 0x4,
        ChangeValidationRectangles = 0x8,
        ChangeInspectionArea = 0x10,
        ChangeOpened = 0x20,
        ChangeFilesAdded = 0x40,
        ChangeFilesRemoved = 0x80,
        ChangeGridRebuilt = 0x100,
        ChangeGridArea = 0x200,
        ChangeSelectedAreaRemoved = 0x400,
        ChangeFilterPreview = 0x800,
        ChangeGeoLocatorData = 0x1000,
        ChangeGeoLocatorSelection = 0x2000,
        ChangeGeoLocatorVisibility = 0x4000,
        ChangeCrs = 0x8000,
    };

    // Neither source is owned; either may be null (no thumbnail, no shortcuts).
    explicit ProjectManagement(IThumbnailSource *thumbnails = nullptr,
        IShortcutWriter *shortcuts = nullptr, QObject *parent = nullptr);
    ~ProjectManagement() override;

    bool isOpen() const { return m_index.isOpen(); }

    QString getProjectName() const;
    QString getProjectFolder() const;
    QString getIndexFilePath() const;
    QString getGridFilePath() const;
    QString getExportFolder() const;
    QString getLogFolder() const;
    QString getEditStatesFolder() const;
    QString getRawFileFolder() const;
    QString getSelectedAreasFilePath() const;
    QString getProjectSettingsFilePath() const;
    QString getThumbnailFilePath() const;
    QString getHistoryFilePath() const;
    QString getLockFilePath() const;
    QStringList getFileNames(bool baseNamesOnly) const;
    QString getFileName(int32_t fileId) const;
    // (enabled, line); (false, null) when the file has no track.
    std::pair<bool, const Tvl::Math::PolyLine3D *> getTrack(int32_t fileId) const;
    // The stored heading of the file whose track lies at the point; the largest double when no
    // project is open or no file lies there.
    double trackAzimuthAt(double x, double y) const;
    int32_t getDisabledFileCount() const;
    double getTransducerHeight() const;
    // "computer/user".
    static QString getUserIdentification();

    // Kinds: 0 none, 1 mean, 2 a file (path and count), 3 deepest, 4 shallowest.
    void setReferenceLayerSource(int kind, const QString &path, int count);
    int getReferenceLayerSource(QString &text, int &count, bool &exists) const;
    bool hasReferenceLayerData() const;

    // The OpenFlag bits; OpenIndexFailed alone when the index could not be read (no project is
    // then open).
    int openProject(const QString &indexPath, Tvl::Util::IProgress *progress);
    // Makes this user the project's owner and saves the index.
    bool registerCurrentUser();
    // False when the index could not be written (the other project files are best effort).
    bool saveProject();
    // Writes the index; empty when written, else "<index path>: <reason>" to tell the user.
    QString saveIndex();
    // Another instance saved the project while the disk of its folder was not reachable: what
    // a save would bring together, line by line (Tvl::Sp::Index::mergedWith); none otherwise.
    struct SaveMerge
    {
        QByteArray digest; // of the index the other instance saved
        QStringList fromThere;
        QStringList fromHere;
        QStringList conflicts;
        QStringList notCarried;
        bool metadataConflict = false;
    };
    std::optional<SaveMerge> mergeOffer();
    // The next save puts this side together with that index, as long as it is still the one
    // at the path; this side's project files it would write over go beside them.
    void acceptMerge(const SaveMerge &offer) { m_mergeAccepted = offer.digest; }
    // What the last save that merged kept, wrote beside or left out; empty for other saves.
    const QString &mergeNote() const { return m_mergeNote; }
    // While another instance's save waits to be put together with this one's (or it holds the
    // project): true, with why, and no writer of the project's files writes.
    bool writesRefused(QString *why = nullptr) { return refusedAsOthers(why); }
    // While writes are refused so: this side's index and project files written beside the
    // other's, under names of their own that are returned; what could not be is in failures.
    QStringList keepOwnFilesBeside(QStringList *failures);
    // WriteNothing: the close of a project the user declined to open, whose files another
    // instance may have saved meanwhile.
    enum class Closing { Save, WriteNothing };
    // Saves, then empties everything and unlocks; false when the save failed (the project is
    // closed all the same). True without an open project.
    bool closeProject(Closing closing = Closing::Save);

    // Narrows the enabled systems to a run's while it lives, then gives the user's choice
    // back. A save meanwhile (the session's end closing the project while the run processes
    // events) keeps the user's choice; once the project is closed the run leaves the index be.
    class NarrowedSystems
    {
    public:
        NarrowedSystems(ProjectManagement &project, const std::set<Tvl::Sp::Index::SystemKey> &excluded);
        ~NarrowedSystems();
        NarrowedSystems(const NarrowedSystems &) = delete;
        NarrowedSystems &operator=(const NarrowedSystems &) = delete;

    private:
        ProjectManagement &m_project;
        std::set<Tvl::Sp::Index::SystemKey> m_users;
        quint64 m_closes;
    };

    // Enables a disabled file while it lives, so that a run reads its pings, then disables it
    // again. A save meanwhile writes the file disabled; once the project is closed the run
    // leaves the index be.
    class EnabledFile
    {
    public:
        EnabledFile(ProjectManagement &project, int32_t fileId);
        ~EnabledFile();
        EnabledFile(const EnabledFile &) = delete;
        EnabledFile &operator=(const EnabledFile &) = delete;

    private:
        ProjectManagement &m_project;
        int32_t m_fileId;
        bool m_wasDisabled;
        quint64 m_closes;
    };
    // A new, empty project folder parentFolder/projectName, its index written at once so that
    // the folder opens even when the first import never finishes.
    bool createProject(const AddFilesSetup &setup);
    // Imports the setup's files (a new project first when it asks for one), saves the index
    // and writes the grid whatever the outcome, and logs the files added.
    AddFilesResult addFiles(AddFilesSetup &setup, Tvl::Util::IProgress *progress);
    // Builds the grid again from the enabled point files; saveMode 1 writes the grid file.
    // clearAll also drops layer 1 unless it holds data; the modes: 1 keeps the layer's switch,
    // 2 on, else off; a new cell size (0 keeps it) resamples layer 1. The number of problems:
    // files that could not be read, a cancel, a failed write.
    unsigned rebuildGrid(Tvl::Util::IProgress *progress, int saveMode, bool clearAll = false,
        int correctedConfidenceMode = 1, int intensityMode = 1, double newCellSize = 0.0);
    // Rebuilds the cells the area touches from every point in them (after edits in the area
    // or a re-import of the files there); clearLayers empties layers 0, 2 and 3 first. Without
    // writeFile (or when the write fails) the grid is left dirty. False when cancelled.
    bool updateGridArea(Tvl::Util::IProgress *progress, const Tvl::Math::Rect2D &area,
        bool clearLayers, bool writeFile);
    // Layer 2 over the whole grid; false when some point file could not be read.
    bool rebuildCorrectedConfidenceLayer(Tvl::Util::IProgress *progress);
    // After point edits in memory: the cells of the set built again from the pings, which
    // hold every point of those cells and their neighbours; the grid is then dirty. Whether
    // any cell was refreshed.
    bool refreshCells(
        const CellSet &cells, const std::vector<const Tvl::Data::PingResult *> &pings);
    // The target grid of an area (cellSize 0: the project's), anchored at the project grid's
    // origin, with its reference cells and the area's points; false when cancelled.
    bool buildAreaGrid(Tvl::Grid::Grid &target, double cellSize, const Tvl::Math::Rect2D &area,
        bool includeInterpolated, Tvl::Util::IProgress *progress);
    // Soundings (accepted and rejected) of the depth cells inside the box.
    uint64_t getSoundingCountInBox(const Tvl::Math::OrientedBox2D &box);
    bool hasInterpolatedPoints() const;
    // 0 when the project holds no interpolated points.
    int32_t getInterpolatedPointsFileId() const;
    // Drops the interpolated-points files and builds the grid again; what saveIndex gave.
    QString removeInterpolation(Tvl::Util::IProgress *progress);
    bool isCorrectedConfidenceOn() const;
    bool isIntensityOn() const;
    // The UTM zone of the first geographic position in the files, as an EPSG code and its
    // name; false when the project has a CRS already or no file gives a position.
    bool detectProjectCrs(const QStringList &paths, const PointImportOptions &options,
        int32_t &code, QString &description) const;
    // The user-defined point formats that the setup's ASCII format name is looked up in;
    // without it they are read from the settings folder's "ASCIIFormats.xml".
    void setPointFormats(const Tvl::Decode::Fmt::FormatDefCollection &formats)
    {
        m_pointFormats = formats;
    }
    // Brings the point-file planned lines in line with the point store.
    void syncFileLines();
    // Tests: another QPD converter and another free-space source for the import.
    void setImportRunner(const PointImportRunner &runner) { m_importRunner = runner; }
    // Where raw files go to be processed; by default the raw-data plug-in of the process's
    // plug-in list, none when it is not loaded.
    using RawDataPluginSource = std::function<Tvl::Plugin::PluginInterface *()>;
    void setRawDataPluginSource(RawDataPluginSource source) { m_rawDataPlugin = std::move(source); }
    // The removed ids. The files' point, hull and track files go to the trash once the index
    // without them is written; when it cannot be, they stay and failure says why.
    std::vector<int32_t> removeFiles(const QStringList &names, QString *failure = nullptr);
    bool loadTracks(bool onlyChanged);
    // Writes the change's history line (when it has one) and emits OnChanged.
    void logChange(int changes, const QStringList &lines = QStringList());
    // Sets and saves it; what saveIndex gives.
    QString setProjectCrs(const Tvl::Math::CRSDef &crs);
    // Closes the project and gives index, grid, history, thumbnail and folder the sanitised
    // name; the new index path to open, empty when nothing was renamed. A file rename that fails
    // takes the others back, so the project still opens under its old name.
    QString renameProject(const QString &newName);
    void createProjectShortcut();
    void createSourceShortcut(const QString &folder);

    Tvl::Sp::Index &getIndex() { return m_index; }
    const Tvl::Sp::Index &getIndex() const { return m_index; }
    Tvl::Grid::Grid &getGrid() { return m_grid; }
    const Tvl::Grid::Grid &getGrid() const { return m_grid; }
    RecentProjectList &recentProjects() { return m_recentProjects; }
    ProjectSettings &projectSettings() { return m_projectSettings; }
    QUndoStack &undoStack() { return m_undoStack; }
    // Steps of 990 MiB or more, and those whose edits overflowed, are not kept, and the older
    // steps go with them (their undo would take back part of this run); from 330 MiB the older
    // steps are dropped first. A kept step gets the executer after the push, so the stack's
    // first redo finds the edits already written.
    SpatialAccessor::UndoOutcome pushUndoItem(std::unique_ptr<UndoItem> item);
    // The two sizes above, smaller (for tests).
    void setUndoStepLimits(quint64 aloneBytes, quint64 refusedBytes)
    {
        m_aloneStepBytes = aloneBytes;
        m_refusedStepBytes = refusedBytes;
    }
    // The rest of the step on top of the stack, written later: its edits join that step, under
    // the same limits.
    SpatialAccessor::UndoOutcome joinUndoItem(UndoItem &top, const UndoItem &rest);
    // Drops every undo step; while a step of the stack runs, once the stack is done with it.
    void discardUndoHistory();
    // Marks the undo or redo of a step of the stack as running (the stack holds the step
    // until it returns).
    void setStackStepRunning(bool running) { m_stackStepRunning = running; }
    void setUndoExecuter(IUndoExecuter *executer) { m_undoExecuter = executer; }
    // The inspection area's points in memory. First writes back the pending edits and returns
    // whether there were any (lastCommitWritten tells whether they all reached the files).
    // Without load everything is emptied.
    bool setInspectionArea(
        bool load, const Tvl::Math::OrientedBox2D &area, Tvl::Util::IProgress *progress);
    // The largest number of border cells any filter group needs; loads take that many cells
    // (and one and a half more) around the area.
    void setFilterBorderCells(int cells) { m_filterBorderCells = cells; }
    void setFilterPreview(bool on);
    bool isFilterPreviewActive() const { return m_inspection.isPreviewActive(); }
    void buildSlice(const Tvl::Math::OrientedBox2D &slice, const Tvl::Math::PolyLine3D &line,
        bool withCells, bool withProfile);
    // Indexes into the inside beams, written as one step; false when no state changed. Beams
    // their file refused stay edited and pending (lastCommitWritten tells).
    bool setPointsRejected(
        bool reject, const std::vector<qint32> &indexes, Tvl::Math::Rect2D *extent = nullptr);
    // Writes the edits pending in memory as one undo step (none for kind 0); true when there
    // were edits. Nothing while the filter preview is on. An edit a point file refused stays
    // pending (its beams keep the edit and its mark) and every later commit tries it again.
    bool commitPointEdits(bool saveGrid, int undoKind, const QString &title);
    // Whether edits a file refused are held, to be written before anything else writes there.
    bool holdsRefusedEdits() const { return !m_pendingEdits.isEmpty() || !m_refusedPings.empty(); }
    // The held edits per file id: how many beams' edits are not in the file yet.
    std::map<qint32, qint64> heldEditCounts() const;
    // Whether the last commit reached every point file.
    bool lastCommitWritten() const { return m_lastCommitWritten; }
    // What to tell of the edits the last commit could not write: each file with its reason;
    // empty when it wrote them all.
    QString refusedPointEditsNotice() const { return refusedPointEditsNotice(false); }
    // Only the edits it dropped, which no later step writes.
    QString droppedPointEditsNotice() const { return refusedPointEditsNotice(true); }
    // What the last commit changed; the project grid is still to be brought up to date over it.
    Tvl::Math::Rect2D lastCommitArea() const { return m_lastCommitArea; }
    std::set<qint32> getLoadedFileIds() const { return m_inspection.loadedFileIds(); }
    const Tvl::Data::PingBeam *getShallowestBeam() const { return m_inspection.shallowestBeam(); }
    bool hasChangedBeams() const { return m_inspection.hasChangedBeams(); }
    bool hasMultiBeamPings() const { return m_inspection.hasMultiBeamPings(); }
    size_t getPointSelectionSize() const { return m_inspection.pointSelectionSize(); }
    InspectionAreaPoints &inspection() { return m_inspection; }
    const InspectionAreaPoints &inspection() const { return m_inspection; }
    qint32 inspectionLoadCount() const { return m_inspectionLoadCount; }
    // Taken again on the disk of the project folder when that came back.
    ProjectHistoryLog &historyLog();
    Tvl::Util::TvlGeometryCollection &selectedAreas() { return m_selectedAreas; }
    const Tvl::Util::TvlGeometryCollection &selectedAreas() const { return m_selectedAreas; }
    int32_t currentSelectedAreaId() const { return m_currentSelectedArea; }
    void setCurrentSelectedAreaId(int32_t id) { m_currentSelectedArea = id; }
    // The files with points inside the current selected area; empty without one.
    std::vector<int32_t> getFilesInSelectedArea() const;
    // The same, each announced as change 0x400.
    void setCurrentSelectedArea(int32_t id);
    void clearCurrentSelectedArea() { setCurrentSelectedArea(0); }
    void replaceSelectedAreas(const Tvl::Util::TvlGeometryCollection &areas, int32_t currentId);
    // The id the collection gave the entry.
    int32_t addSelectedArea(const Tvl::Util::GeometryEntry &entry);
    // The survey boundary is the validation rules' SurveyBoundaryID; 0: none.
    int32_t surveyBoundaryId() const { return m_validationRules.SurveyBoundaryID; }
    void setSurveyBoundaryId(int32_t id) { m_validationRules.SurveyBoundaryID = id; }
    // A setting of the program that the project holds while it runs.
    ValidationRules &validationRules() { return m_validationRules; }
    // The holes of the last search, which the chart shows.
    Tvl::Grid::HoleList &holes() { return m_holes; }
    // Holes of at least HoleMinimumHitCount cells below ExcludeHitCount hits, inside the survey
    // boundary when there is one; -1, and no holes, when cancelled or failed.
    int detectHoles(Tvl::Util::IProgress *progress);
    const ValidationRules &validationRules() const { return m_validationRules; }
    // Copies the edited area into the entry of its id; records the change whatever is found.
    bool updateSelectedArea(const Tvl::Util::GeometryEntry &area);
    const std::map<int32_t, TrackInfo> &tracks() const { return m_tracks; }
    // Adds or replaces the track of one file, as read from its track file.
    void setTrack(const TrackInfo &track) { m_tracks[track.fileId] = track; }
    ValidationRectangleContainer &validationRectangles() { return m_validationRectangles; }
    // The selected areas and the validation tiles written to their files; false with the
    // reason. A file the open could neither read whole nor copy aside is not written over
    // while it is there: true, and it stays as it is, as the user was told.
    bool saveSelectedAreas(QString *error);
    bool saveValidationRectangles(QString *error);
    // Into the recycle bin, unless another instance's save waits (false with why).
    bool recycleValidationRectangles(QString *why);
    // The container's operations of the same role (null: the selected tile); a success is
    // recorded as change 0x8.
    bool selectValidationRectangle(const ValidationRectangle *rectangle);
    bool markValidationRectangleEdited(ValidationRectangle *rectangle = nullptr);
    bool stampValidationRectangle(ValidationRectangle *rectangle = nullptr);
    bool acceptValidationRectangle(ValidationRectangle *rectangle = nullptr);
    QString getValidationRectanglesFilePath() const;
    QString getGeoLocatorsFilePath() const;
    // Writes "GeoLocators.csv" under the collection's lock; a failure goes to the history.
    void saveGeoLocators();
    // The same, false with the reason in error.
    bool writeGeoLocators(QString *error);
    // A change the geo-locator collection announced (data 1, selection 2, visibility 3) as a
    // project change; other values are ignored.
    void onGeoLocatorsChanged(int change);
    Tvl::GL::GLCollectionWrapper &geoLocators() { return m_geoLocators; }
    ProjectPlannedLines &plannedLines() { return m_plannedLines; }
    const ProjectPlannedLines &plannedLines() const { return m_plannedLines; }
    // The point files held open for every ping iterator of the project.
    Tvl::Sp::PointFileCache &fileCache() { return m_fileCache; }
    bool isGridDirty() const { return m_gridDirty; }
    void setGridDirty(bool dirty) { m_gridDirty = dirty; }
    // Why the last save or open failed.
    const QString &lastError() const { return m_lastError; }
    // Taken by a command before it reads the point files: unreadPointFiles (mark) then tells
    // the files it met itself, not those another command met.
    quint64 pointFileMark() const { return m_fileCache.noteMark(); }
    // For the user, each point file a read since the mark could not take, with why.
    QStringList unreadPointFiles(quint64 mark) const;
    // For the user, the problems of a grid build (rebuildGrid's count; 0 for an area update)
    // with the point files it could not read since the mark; empty when it had none.
    QString gridBuildProblems(unsigned problems, quint64 mark) const;
    // What the user is to be told of the project's files since last asked: each file that was
    // there but could not be read, and where it went.
    QStringList takeNotices();

    // The user's filter groups, kept outside the project, and the current one by description.
    const Tvl::Filter::FilterGroupCollection &filterGroups() const { return m_filterGroups; }
    const QString &currentFilterGroupName() const { return m_currentFilterGroup; }
    // Null when no group has the current name.
    Tvl::Filter::FilterGroup *currentFilterGroup();
    // The folder's groups, the first one current; a missing folder is created with the
    // built-in groups. Nothing is logged: nobody shows them yet.
    void loadFilterGroups(const QString &folder);
    // After the set-up saved: a renamed current group stays current by its position. Logged
    // as a filter change.
    void setFilterGroups(const Tvl::Filter::FilterGroupCollection &groups);
    // Into the folder, created when missing; false when a group could not be written.
    bool saveFilterGroups(const QString &folder);
    // Into the folder last read, else the user's filter folder.
    bool saveFilterGroups();

public slots:
    // Ignored unless a group has that name; it becomes current, is logged and announced.
    void selectFilterGroup(QString name);

signals:
    void OnChanged(int nChanges);
    void OnSelectFilterGroup(QString sSelGroup);
    // The inspection area's pings were loaded anew or let go (a load, a re-import of a line
    // they came from, a close): lists of its beams taken before point into freed pings.
    void inspectionReloaded();

private:
    // Gives the grid, history and thumbnail that a rename cut short left under the other name
    // the name the project opened under.
    void completeRename();
    QString projectFile(const QString &name) const;
    // With closing the refused edits are told as lost with the close, else as kept.
    bool saveProject(bool closing);
    // Where the project folder is; one on a disk that came back is held again there.
    ProjectFolderHold::Place folderPlace();
    // Whether the index at the project's path is this project's (its id), on the disk now there.
    bool projectAtPath(Tvl::Sp::Index *there = nullptr) const;
    // The edits of the pings the last commit could not write, each file with its reason; the
    // ids of the files no longer the ones the edits were made on (replaced, gone).
    std::set<qint32> noteRefusedEdits(const std::vector<const Tvl::Sp::PingEdit *> &refused);
    // Held edits into these files (id and path) let go, each file named in the notices with
    // why.
    void dropHeldEdits(const std::map<qint32, QString> &files, const QString &why);
    // The undo steps, which name soundings of these files (id and path) in a way the change made
    // void, let go and the notice queued; why takes the files' names for its %1.
    void letUndoStepsGo(const std::map<qint32, QString> &files, const QString &why);
    // The notice of undo steps let go, why.
    void noteUndoStepsLetGo(const QString &why);
    // The files of removals whose index could not be written, once an index without them is.
    void moveOutRemovedFiles();
    // The project folder's subfolder of that name, made when missing.
    QString projectSubfolder(const QString &name) const;
    // The folder's "GeoLocators.csv" into the collection, announced as a data change; one that
    // cannot be read is set aside and the collection starts empty.
    void readGeoLocators();
    void noteUnreadLines(const QStringList &reasons);
    // Every write of a side file after the open: the writer, unless the file was left so.
    bool writeSideFile(const QString &path, QString *error,
        const std::function<bool(const QString &, QString *)> &writer);
    // A save that merges writes the file beside one that is there, and keeps it only when it
    // differs (m_keptBeside, m_besideOf).
    bool writeOrBeside(const QString &path, QString *error,
        const std::function<bool(const QString &, QString *)> &writer);
    bool writeGeoLocatorFile(const QString &path, QString *why);
    bool writePlannedLineFile(bool external, const QString &path, QString *why) const;
    // True, with why, where the disk came back with the project another instance's, from the
    // time that is seen until a save has put both together: whatever the folder's hold says.
    bool refusedAsOthers(QString *why);
    void mergeWithSavedThere();
    // The side files (settings, geo-locators, selected areas, validation rectangles, planned
    // lines) read from the folder; with only, those of these paths alone.
    void readSideFiles(const std::set<QString> *only = nullptr);
    // A side file its reader refuses is set aside and the user told; one that cannot be set
    // aside is never written over (m_sideFilesLeft).
    void readSideFile(const QString &path, const QString &what,
        const std::function<bool(QString *)> &reader, const std::function<bool(QString *)> &writer);
    QString changeHeading(int changes) const;
    // False with the reason in error; the grid held stays as it is.
    bool writeGridFile(QString *error = nullptr);
    TrackInfo readTrack(const Tvl::Sp::FileEntry &entry, const QString &path, bool &ok) const;
    // The raw files of the setup through the raw-data plug-in; the setup's list becomes the
    // result files. Nothing happens without the plug-in or files. False when the processing
    // failed or gave nothing.
    bool processRawFiles(AddFilesSetup &setup, Tvl::Util::IProgress *progress,
        AddFilesResult &result, QStringList &lines);
    // A project without an EPSG code takes that of the survey configuration, when it has one.
    void takeCrsFromConfiguration(const QString &configFile, AddFilesResult &result);

    Tvl::Grid::Grid m_grid;
    Tvl::Sp::Index m_index;
    // The user's choice of systems while a run narrows them, for the saves; set by the
    // outermost run.
    const std::set<Tvl::Sp::Index::SystemKey> *m_usersSystems = nullptr;
    // The disabled files runs enable for their reads, each with the number of runs doing so.
    std::map<int32_t, int> m_enabledForRuns;
    quint64 m_closes = 0;
    std::map<int32_t, TrackInfo> m_lineCache;
    std::map<int32_t, TrackInfo> m_tracks;
    RecentProjectList m_recentProjects;
    QUndoStack m_undoStack;
    IUndoExecuter *m_undoExecuter = nullptr;
    bool m_undoDiscardPending = false;
    bool m_stackStepRunning = false;
    quint64 m_aloneStepBytes = 346030080ull; // 330 MiB
    quint64 m_refusedStepBytes = 1038090240ull; // 990 MiB
    IThumbnailSource *m_thumbnails = nullptr;
    IShortcutWriter *m_shortcuts = nullptr;
    bool m_gridDirty = false;
    // Why the last write of the grid file failed; empty once one succeeded.
    QString m_gridWriteFailure;
    bool m_gridNeedsRebuild = false;
    ProjectHistoryLog m_historyLog;
    Tvl::Sp::PointFileCache m_fileCache;
    Tvl::Util::TvlGeometryCollection m_selectedAreas;
    int32_t m_currentSelectedArea = 0;
    ValidationRules m_validationRules;
    Tvl::Grid::HoleList m_holes;
    ValidationRectangleContainer m_validationRectangles;
    Tvl::GL::GLCollectionWrapper m_geoLocators;
    // The geo-locator file could neither be read nor moved: it is never written over.
    bool m_geoLocatorFileLeft = false;
    // The side files (selected areas, settings, validation rectangles) left so.
    std::set<QString> m_sideFilesLeft;
    QStringList m_notices;
    // The lines a cut-short import left that this open could not make whole, each with why: no
    // index is saved over them.
    QStringList m_linesNotWhole;
    ProjectPlannedLines m_plannedLines { this };
    ProjectFolderHold m_folderHold;
    // Released before the hold goes: its file is reached through it.
    ProjectLock m_lock;
    // The disk came back with the project locked by another instance.
    bool m_openedElsewhere = false;
    // ... or with an index another instance saved meanwhile.
    bool m_savedElsewhere = false;
    // That index, and whether the user let the save merge with it.
    std::shared_ptr<Tvl::Sp::Index> m_savedThere;
    QByteArray m_mergeAccepted;
    bool m_mergeDue = false;
    // The index holds both sides' lines; a save of every project file is still owed.
    bool m_mergeUnsaved = false;
    enum class Beside
    {
        Never,
        // Beside a file that is there (a merging save).
        WhereThere,
        // Beside the other's project (the session's end while writes are refused).
        Always,
    };
    Beside m_beside = Beside::Never;
    QStringList m_keptBeside;
    // What the merge put together and left out, for the note of each save that merges.
    QString m_mergeLines;
    // The paths whose file this side kept beside: the other's stays there, and is read.
    std::set<QString> m_besideOf;
    QString m_mergeNote;
    ProjectSettings m_projectSettings;
    QString m_lastError;
    PointImportRunner m_importRunner;
    std::optional<Tvl::Decode::Fmt::FormatDefCollection> m_pointFormats;
    InspectionAreaPoints m_inspection;
    int m_filterBorderCells = 0;
    qint32 m_inspectionLoadCount = 0;
    bool m_lastCommitWritten = true;
    // Refused point edits of pings no longer loaded; a load puts them on their pings again.
    Tvl::Sp::PingEditList m_pendingEdits;
    // The loaded pings whose edits the last commit could not write.
    std::set<InspectionAreaPoints::PingKey> m_refusedPings;
    // The steps whose edits a file refused, in the order they were made, each with its own
    // edits (apart from the marks later steps add on the same pings): written, each is the
    // undo step it was.
    struct HeldStep
    {
        int undoKind = 0;
        QString title;
        Tvl::Sp::PingEditList edits;
        // The undo step of the part other files took, while it is on top of the stack: the
        // held part joins it. Known by its life, which ends with it (a re-import, Remove Files
        // and a discarded history delete steps).
        std::weak_ptr<const int> partOf;
    };
    QString refusedPointEditsNotice(bool droppedOnly) const;
    // After a commit that failed before its held edits were the project's again: those not
    // written are held as before, the marks of the loaded pings written are cleared.
    void keepUnwrittenEdits(qint64 firstSequence, std::vector<HeldStep> &steps,
        Tvl::Sp::PingEditList &held, const Tvl::Sp::PingEditList &loaded,
        std::set<InspectionAreaPoints::PingKey> &unwrittenLoaded);
    // The step on top of the undo stack, none when steps were undone.
    UndoItem *topUndoItem();
    std::vector<HeldStep> m_heldSteps;
    struct RefusedFile
    {
        QString path;
        qint64 edits = 0;
        QString reason;
        // Not kept: the file or the ping is no longer the one they were made on.
        bool dropped = false;
    };
    // The files that refused edits at the last commit.
    std::vector<RefusedFile> m_refusedFiles;
    // Files removed while the index naming them could not be written: their names, and the
    // spatial files the index kept for them; moved once an index without them is on disk.
    QStringList m_removedNames;
    QStringList m_removedSpatialFiles;
    Tvl::Math::Rect2D m_lastCommitArea;
    RawDataPluginSource m_rawDataPlugin;
    Tvl::Filter::FilterGroupCollection m_filterGroups;
    QString m_currentFilterGroup;
    // Empty until the groups are read: the project save then leaves the folder alone.
    QString m_filterFolder;
    // While the widgets are told of a selection, which they echo back.
    bool m_announcingFilterGroup = false;
};
