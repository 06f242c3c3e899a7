#pragma once

#include "math/CRSDef.h"
#include "planning/export/PlannedLineExportSettings.h"
#include "planning/lines/PlannedLineList.h"

#include <QDialog>
#include <QSet>

#include <vector>

class GeoLocatorHandling;
class LinePlanningHandling;
class QDialogButtonBox;
class QPushButton;
class QTableWidgetItem;

namespace Tvl::GL {
class GeoLocCollection;
}
namespace Tvl::OrvixShared {
class OrvixMessage;
}
namespace Tvl::Widgets {
class QDropDownToolButton;
class QTableWidgetEx;
} // namespace Tvl::Widgets

// The window in which the surveyor edits the planned lines. It works on a copy of
// the planning service's lines and hands it back on Apply; the active line is not
// changed while recording.
class DiaLinePlanning : public QDialog
{
    Q_OBJECT

public:
    // Tests give their own services; the program uses the process-wide ones.
    explicit DiaLinePlanning(const Tvl::Math::CRSDef &crs, QWidget *parent = nullptr,
        LinePlanningHandling *service = nullptr, GeoLocatorHandling *geoLocators = nullptr);
    ~DiaLinePlanning() override;

    void onMessage(const Tvl::OrvixShared::OrvixMessage &message);
    void setRecording(bool recording);
    bool hasUnsavedChanges() const;
    const Tvl::Planning::PlannedLineList &workingList() const { return m_working; }
    const Tvl::Math::CRSDef &projectCrs() const { return m_crs; }

    // Escape closes without asking and keeps the edits for the next show.
    void reject() override;

public slots:
    void importCad();
    void importLineFile();
    void importGeoLocatorFile();
    void loadGeoLocators();
    void addGeoLocatorsAsLines(
        const Tvl::GL::GeoLocCollection &collection, bool onlySelected, bool onlyLast);
    void exportLines();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Empty when the user chose nothing; tests answer without a dialog.
    virtual QString chooseOpenFile(QWidget *parent, const QString &title, const QString &start,
        const QString &filter, const QString &preferredFilter);
    virtual void showFile(const QString &path);

private:
    void buildForm();
    void buildMenus();
    void readSettings();
    void writeSettings() const;

    void refillTable();
    void updateButtons();
    void updateToggleSelection();
    void updateToggleActive();
    std::vector<int> selectedRows() const;
    // Ordered by id.
    QList<int32_t> selectedIds() const;
    bool isLocked() const;
    void changed();
    void selectLastRow();

    void editLine();
    void addLine();
    void removeLines();
    void invertLines();
    void toggleActive();
    void moveLines(bool up);
    void toggleSelection();
    void wingLines();
    void crossLines();
    void clipLines();
    void byCoverage();
    bool apply();
    void okPressed();
    void cancelPressed();
    void onCellChanged(QTableWidgetItem *item);
    void onCellDoubleClicked(int row, int column);
    void onPlanningChanged();
    void enableAll();
    void invertTableSelection();

    LinePlanningHandling *m_service;
    GeoLocatorHandling *m_geoLocators;
    Tvl::Planning::PlannedLineList m_working;
    QString m_lastCadFile;
    QString m_lastLineFile;
    Tvl::Planning::PlannedLineExportSettings m_exportSettings;
    bool m_recording = false;
    Tvl::Math::CRSDef m_crs;

    Tvl::Widgets::QTableWidgetEx *m_table = nullptr;
    QPushButton *m_makeActive = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_invert = nullptr;
    QPushButton *m_moveUp = nullptr;
    QPushButton *m_moveDown = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_wingLines = nullptr;
    QPushButton *m_crossLines = nullptr;
    QPushButton *m_clipLines = nullptr;
    QPushButton *m_byCoverage = nullptr;
    Tvl::Widgets::QDropDownToolButton *m_importExport = nullptr;
    QPushButton *m_toggleSelection = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    QPushButton *m_apply = nullptr;
};
