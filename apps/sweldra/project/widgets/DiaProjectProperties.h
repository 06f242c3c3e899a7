#pragma once

#include "math/CRSDef.h"
#include "math/OrientedBox2D.h"

#include <QDialog>
#include <QMap>

#include <cstdint>
#include <map>

namespace Tvl::GeoWidgets {
class CRSWidget;
}

class LinePlanningPage;
class ProjectManagement;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QGroupBox;

// What the open project holds and what it keeps beside its points: its files and their
// statistics, which files and sensor systems take part, where its raw files are, and its grid.
// File switches are collected and handed to the point store when the dialog closes or before
// a grid rebuild.
class DiaProjectProperties : public QDialog
{
    Q_OBJECT

public:
    DiaProjectProperties(
        ProjectManagement &project, int32_t selectedTrackId, QWidget *parent = nullptr);
    ~DiaProjectProperties() override;

    int32_t selectedFileId() const;
    int32_t fileIdOfRow(int row) const;
    bool gridRebuilt() const { return m_gridRebuilt; }
    bool intensityLayer() const { return m_intensityLayer; }
    bool plannedLinesChanged() const;
    QStringList columnHeaders() const;

    static QString systemTypeName(int type);
    // The Duration column: "hh:mm:ss", or the date too above one day.
    static QString durationText(double seconds);
    static QString removeQuestion(const QStringList &names);
    static QString analysisText(const QStringList &errors);
    // The raw-file group's title for the files counted.
    static QString rawFolderTitle(bool hasOwnResultFiles, int total, int found);

    // The unreadable spatial-index files as error lines.
    QStringList analyzeSpatialIndexes() const;
    // The CRS the user confirmed on closing; the project's until then.
    const Tvl::Math::CRSDef &chosenCrs() const { return m_chosenCrs; }
    // The project's raw files whose header is not at the start, and the first sound one.
    QStringList findFaultyRawFiles(QString &referencePath) const;
    // Takes the files of the selected rows out of the project, after asking; false when
    // nothing was removed.
    bool removeSelectedFiles(bool ask);

signals:
    void RenameProject(const QString &sProject);

public slots:
    void accept() override;
    void reject() override;
    void OnAnalyze();
    void OnFixFaultyTvlRaw();
    void OnRebuildGrid();
    void OnTableFilesSelectionChanged();
    void OnOpenHistory();
    void OnCopyToClipBoard();
    void OnRenameProject();
    void OnEnableAllPointsFiles();
    void OnDisableAllPointsFiles();
    void OnViewPointsFile();
    void OnRemovePointsFile();
    void UpdateEnabledFiles();
    void OnBrowseRawFolder();
    void OnUpdateRawFolder();
    void FillRawFolderGroupBoxLabel();

private:
    void buildForm();
    void refresh();
    void fillSystemsTable();
    void fillFilesTable(quint64 &pointBytes, quint64 &indexBytes, quint64 &pointCount);
    void fillRawColumn();
    void updateButtons();
    void setAllChecked(bool checked);
    std::map<int32_t, std::wstring> disabledSystems() const;
    bool confirmCrsChange();
    bool confirmClose();
    void applyChanges(bool updateGrid);
    QList<int> selectedRows() const;

    ProjectManagement &m_project;
    int32_t m_selectedTrackId;
    std::map<int32_t, Tvl::Math::OrientedBox2D> m_pendingChanges;
    bool m_gridRebuilt = false;
    bool m_intensityLayer = false;
    bool m_filesRemoved = false;
    int m_rawFilesFound = 0;
    bool m_hasOwnResultFiles = false;

    Tvl::Math::CRSDef m_chosenCrs;
    QTabWidget *m_tabs = nullptr;
    Tvl::GeoWidgets::CRSWidget *m_crsWidget = nullptr;
    LinePlanningPage *m_linePlanning = nullptr;
    QLineEdit *m_projectFile = nullptr;
    QLineEdit *m_gridReference = nullptr;
    QPushButton *m_exploreReference = nullptr;
    QLineEdit *m_gridInfo = nullptr;
    QLineEdit *m_sizeInfo = nullptr;
    QGroupBox *m_rawGroup = nullptr;
    QRadioButton *m_rawInProject = nullptr;
    QRadioButton *m_rawCustom = nullptr;
    QLineEdit *m_rawFolder = nullptr;
    QToolButton *m_browseRaw = nullptr;
    QLabel *m_noSystems = nullptr;
    QTableWidget *m_systems = nullptr;
    QLabel *m_filesLabel = nullptr;
    QTableWidget *m_files = nullptr;
    QPushButton *m_enableAll = nullptr;
    QPushButton *m_disableAll = nullptr;
    QPushButton *m_view = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_analyze = nullptr;
};
