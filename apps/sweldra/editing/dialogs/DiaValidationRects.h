#pragma once

#include "history/ValidationRectangleContainer.h"

#include "math/OrientedBox2D.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace Tvl::Grid {
class Grid;
}

// "Validation Rectangles Setup": a copy of the project's validation rectangles, their summary and
// table, a new set, resets and acceptance, and the acceptance rules.
class DiaValidationRects : public QDialog
{
    Q_OBJECT

public:
    explicit DiaValidationRects(const ValidationRectangleContainer &rectangles, QWidget *parent = nullptr);

    void setProjectName(const QString &name) { m_projectName = name; }
    void setInspectionArea(const Tvl::Math::OrientedBox2D &area) { m_inspectionArea = area; }
    // The grid new sets are made over; not owned.
    void setGrid(Tvl::Grid::Grid *grid) { m_grid = grid; }
    const ValidationRectangleContainer &rectangles() const { return m_rectangles; }
    // The text the Copy button puts on the clipboard.
    QString overviewText() const;

public slots:
    void OnResetRectangles();
    void OnCopyToClipboard();
    void OnCreateRectangles();
    void OnAcceptAll();
    void OnReset();
    bool SaveAcceptanceRules();
    void EnableControls();
    void accept() override;
    void reject() override;
    void OnTableSelectionChanged();

private:
    void buildForm();
    void refresh();
    void selectRowOfSelected();
    void warn(const QString &title, const QString &text);

    QString m_projectName;
    Tvl::Math::OrientedBox2D m_inspectionArea;
    Tvl::Grid::Grid *m_grid = nullptr;
    ValidationRectangleContainer m_rectangles;
    QTabWidget *m_tabs = nullptr;
    QLineEdit *m_edtCreationTime = nullptr;
    QLineEdit *m_edtRectangleCount = nullptr;
    QLineEdit *m_edtPointCount = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_btnReset = nullptr;
    QCheckBox *m_cbSplit = nullptr;
    QLabel *m_lbPointCount = nullptr;
    QSpinBox *m_spPointCount = nullptr;
    QCheckBox *m_cbAcceptOnView = nullptr;
    QCheckBox *m_cbAcceptOnEdit = nullptr;
    QCheckBox *m_cbAcceptManually = nullptr;
};
