#pragma once

#include "editing/ProjectHistoryLog.h"
#include "editing/ValidationRectangleContainer.h"
#include "project/AddFilesResult.h"
#include "project/PointImportRunner.h"
#include "decode/sp/PointFileCache.h"
#include "grid/Grid.h"
#include "math/CRSDef.h"
#include "planning/geolocators/GLCollectionWrapper.h"
#include "project/ProjectPlannedLines.h"
#include "project/ProjectSettings.h"
#include "project/RecentProjectList.h"
#include "project/TrackInfo.h"
#include "store/Index.h"
#include "util/areas/TvlGeometryCollection.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUndoStack>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class QLockFile;
class IShortcutWriter;
class IThumbnailSource;
struct AddFilesSetup;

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
    // Saves, then empties everything and unlocks; false when the save failed (the project is
    // closed all the same). True without an open project.
    bool closeProject();
    // A new, empty project folder parentFolder/projectName, its index written at once so that
    // the folder opens even when the first import never finishes.
    bool createProject(const AddFilesSetup &setup);
    // Imports the setup's files (a new project first when it asks for one), saves the index
    // and writes the grid whatever the outcome, and logs the files added.
    AddFilesResult addFiles(AddFilesSetup &setup, Tvl::Util::IProgress *progress);
    // Builds layers 0 and 3 again from the enabled point files (layer 1 kept); saveMode 1
    // writes the grid file. The number of problems: files that could not be read, a cancel, a
    // failed write.
    unsigned rebuildGrid(Tvl::Util::IProgress *progress, int saveMode);
    // Tests: another QPD converter and another free-space source for the import.
    void setImportRunner(const PointImportRunner &runner) { m_importRunner = runner; }
    // The removed ids. The files' point, hull and track files go to the trash.
    std::vector<int32_t> removeFiles(const QStringList &names);
    bool loadTracks(bool onlyChanged);
    // Writes the change's history line (when it has one) and emits OnChanged.
    void logChange(int changes, const QStringList &lines = QStringList());
    void setProjectCrs(const Tvl::Math::CRSDef &crs);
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
    ProjectHistoryLog &historyLog() { return m_historyLog; }
    Tvl::Util::TvlGeometryCollection &selectedAreas() { return m_selectedAreas; }
    const Tvl::Util::TvlGeometryCollection &selectedAreas() const { return m_selectedAreas; }
    int32_t currentSelectedAreaId() const { return m_currentSelectedArea; }
    void setCurrentSelectedAreaId(int32_t id) { m_currentSelectedArea = id; }
    // 0: the project has no survey boundary.
    int32_t surveyBoundaryId() const { return m_surveyBoundaryId; }
    void setSurveyBoundaryId(int32_t id) { m_surveyBoundaryId = id; }
    // Copies the edited area into the entry of its id; records the change whatever is found.
    bool updateSelectedArea(const Tvl::Util::GeometryEntry &area);
    const std::map<int32_t, TrackInfo> &tracks() const { return m_tracks; }
    // Adds or replaces the track of one file, as read from its track file.
    void setTrack(const TrackInfo &track) { m_tracks[track.fileId] = track; }
    ValidationRectangleContainer &validationRectangles() { return m_validationRectangles; }
    QString getValidationRectanglesFilePath() const;
    Tvl::GL::GLCollectionWrapper &geoLocators() { return m_geoLocators; }
    ProjectPlannedLines &plannedLines() { return m_plannedLines; }
    const ProjectPlannedLines &plannedLines() const { return m_plannedLines; }
    // The point files held open for every ping iterator of the project.
    Tvl::Sp::PointFileCache &fileCache() { return m_fileCache; }
    bool isGridDirty() const { return m_gridDirty; }
    void setGridDirty(bool dirty) { m_gridDirty = dirty; }
    // Why the last save or open failed.
    const QString &lastError() const { return m_lastError; }

signals:
    void OnChanged(int nChanges);

private:
    QString projectFile(const QString &name) const;
    QString changeHeading(int changes) const;
    TrackInfo readTrack(const Tvl::Sp::FileEntry &entry, const QString &path, bool &ok) const;

    Tvl::Grid::Grid m_grid;
    Tvl::Sp::Index m_index;
    std::map<int32_t, TrackInfo> m_lineCache;
    std::map<int32_t, TrackInfo> m_tracks;
    RecentProjectList m_recentProjects;
    QUndoStack m_undoStack;
    IThumbnailSource *m_thumbnails = nullptr;
    IShortcutWriter *m_shortcuts = nullptr;
    bool m_gridDirty = false;
    bool m_gridNeedsRebuild = false;
    ProjectHistoryLog m_historyLog;
    Tvl::Sp::PointFileCache m_fileCache;
    Tvl::Util::TvlGeometryCollection m_selectedAreas;
    int32_t m_currentSelectedArea = 0;
    int32_t m_surveyBoundaryId = 0;
    ValidationRectangleContainer m_validationRectangles;
    Tvl::GL::GLCollectionWrapper m_geoLocators;
    ProjectPlannedLines m_plannedLines { this };
    std::unique_ptr<QLockFile> m_lockFile;
    ProjectSettings m_projectSettings;
    QString m_lastError;
    PointImportRunner m_importRunner;
};
