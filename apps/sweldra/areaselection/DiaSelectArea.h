/*
 * Edits a list of areas in a dialog and lets the user pick one of them. The constructor takes the
 * caller's collection by const reference and the slots change the member m_areas, so the caller
 * sees an edit only by reading areas(), selectedAreaId(), surveyBoundaryId() and lastCadFile()
 * from the dialog. Delete, clone and the favourite button act on the rows selected in the table,
 * and a listener learns of a newly selected area through SelectionChanged.
 */
#pragma once

#include "math/CRSDef.h"
#include "util/areas/TvlGeometryCollection.h"

#include <QDialog>

#include <memory>
#include <vector>

class QCheckBox;
class QTableWidget;
class QTableWidgetItem;
class QToolButton;
class QPushButton;

namespace Tvl::Util {
class IUserPrompt;
}
namespace Tvl::Widgets {
class QDropDownToolButton;
}

// "Select Recent Area": manages a copy of the project's areas and picks the current one.
class DiaSelectArea : public QDialog
{
    Q_OBJECT

public:
    static constexpr int MaxNonFavourites = 10000;

    // No prompt: message boxes over the dialog.
    DiaSelectArea(const Tvl::Util::TvlGeometryCollection &areas, int32_t currentId,
        int32_t surveyBoundaryId, QWidget *parent = nullptr,
        std::shared_ptr<Tvl::Util::IUserPrompt> prompt = nullptr);

    // The three setters only store their value and refresh no widget.
    void setExportFolder(const QString &folder) { m_exportFolder = folder; }
    void setProjectCrs(const Tvl::Math::CRSDef &crs) { m_crs = crs; }
    void setLastCadFile(const QString &path) { m_lastCadFile = path; }

    const Tvl::Util::TvlGeometryCollection &areas() const { return m_areas; }
    // The single selected row's id; -1 when none or several are selected.
    int32_t selectedAreaId() const;
    // Becomes 0 once OnBtnDelete has deleted the boundary's area, but OnRemoveAll keeps the id, so
    // it can name an area that areas() no longer holds.
    int32_t surveyBoundaryId() const { return m_surveyBoundaryId; }
    const QString &lastCadFile() const { return m_lastCadFile; }
    std::vector<int32_t> selectedIds() const;
    // The clipboard text of the areas of the ids.
    static QString clipboardText(const Tvl::Util::TvlGeometryCollection &areas, const std::vector<int32_t> &ids);
    void selectByIds(const std::vector<int32_t> &ids);

signals:
    void SelectionChanged(const Tvl::Util::GeometryEntry *pArea);

public slots:
    void OnBtnDelete();
    void OnBtnRename();
    // One new state goes to the whole selection: two favourites of three clears all three, while a
    // tie of one in two sets both.
    void OnBtnFavourite();
    void OnBtnInflateDeflate();
    void OnBtnSplit();
    void OnBtnImport();
    void OnBtnExport();
    void OnBtnCopyToClipBoard();
    void OnBtnClone();
    void OnRemoveAll();
    void OnSortByName();
    void OnSortByNumber();
    void OnSortByTime();
    void OnSelectAll();
    void OnSelectNone();
    void OnSelectFavourites();
    void OnSelectNonFavourites();
    void OnInvertSelection();
    void OnSelectAdvanced();
    void accept() override;
    void reject() override;
    void OnTableSelectionChanged();
    void OnTableitemChanged(QTableWidgetItem *item);
    void OnFavouriteClicked(bool bChecked);
    void CellChangeDbllick(int nRow, int nCol);

private:
    void buildForm();
    void refresh();
    void fillTable();
    void applyFilter();
    void enableControls();
    void announceSelection();
    void selectRowById(int32_t id);
    bool ask(const QString &text);

    Tvl::Util::TvlGeometryCollection m_areas;
    int32_t m_surveyBoundaryId = 0;
    // Shared, so a caller can keep its own pointer and change the answers while the dialog is
    // open.
    std::shared_ptr<Tvl::Util::IUserPrompt> m_prompt;
    Tvl::Math::CRSDef m_crs;
    QString m_exportFolder;
    QString m_lastExportFile;
    QString m_lastExportFormat;
    QString m_lastCadFile;
    bool m_tableFilled = false;
    QCheckBox *m_cbFavourite = nullptr;
    QTableWidget *m_table = nullptr;
    QToolButton *m_btnFavourite = nullptr;
    QToolButton *m_btnImport = nullptr;
    QToolButton *m_btnRename = nullptr;
    QToolButton *m_btnDelete = nullptr;
    QToolButton *m_btnInflate = nullptr;
    QToolButton *m_btnSplit = nullptr;
    QToolButton *m_btnExport = nullptr;
    QToolButton *m_btnClipBoard = nullptr;
    QToolButton *m_btnClone = nullptr;
    QToolButton *m_btnSort = nullptr;
    Tvl::Widgets::QDropDownToolButton *m_btnSelTools = nullptr;
    QPushButton *m_ok = nullptr;
};
