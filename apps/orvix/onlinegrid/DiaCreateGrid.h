#pragma once

#include "onlinegrid/GridSetup.h"

#include <QDialog>

class GridHandling;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;

namespace Tvl::Grid {
class GridLayerDefWidget;
}

// Sets up the online grid file: a new grid, or changes to the current one. It only collects
// and checks; the opener hands the accepted set-up to GridHandling.
class DiaCreateGrid : public QDialog
{
    Q_OBJECT

public:
    // folder holds the grid files; every resulting path lies in it.
    DiaCreateGrid(GridHandling &grid, const QString &folder, bool editMode, QWidget *parent = nullptr);
    DiaCreateGrid(const QString &folder, bool editMode, QWidget *parent = nullptr);
    ~DiaCreateGrid() override;

    GridSetup setup() const;
    // The first broken rule's text, empty when the set-up may be accepted.
    QString validationError() const;

    QLineEdit *fileNameEdit() const { return m_fileName; }
    QComboBox *cellSizeBox() const { return m_cellSize; }
    Tvl::Grid::GridLayerDefWidget *layerWidget() const { return m_layers; }
    QDialogButtonBox *buttonBox() const { return m_buttons; }

    // The cell size as the combo box writes one that is not a standard size.
    static QString cellSizeText(double cellSize);

public slots:
    void accept() override;
    void reject() override;

private:
    void selectCellSize(double cellSize);
    void saveSettings();

    QString m_folder;
    bool m_editMode;
    QString m_startPath;
    QLineEdit *m_fileName = nullptr;
    QComboBox *m_cellSize = nullptr;
    Tvl::Grid::GridLayerDefWidget *m_layers = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
