#pragma once

#include "data/results/PingBeam.h"

#include <QDialog>

#include <map>
#include <vector>

class QCustomPlot;
class QDialogButtonBox;
class QSplitter;
class QTableWidget;

namespace Tvl::Grid {
class Grid;
}

// "Edit Points": the inspection area's footprints by grid cell, with per-cell statistics and
// an Accept/REJECT choice per footprint. Works on copies; writeBackEdits hands the changes back.
class DiaEditFootPrints : public QDialog
{
    Q_OBJECT

public:
    struct EditCell
    {
        qint32 column = 0;
        qint32 row = 0;
        std::vector<Tvl::Data::PingBeam *> footprints;
    };

    // With single, only the footprints of its cell are taken and nothing is asked.
    DiaEditFootPrints(const Tvl::Grid::Grid &grid,
        const Tvl::Data::FootprintPCollection_t &footprints, const Tvl::Data::PingBeam *single,
        QWidget *parent = nullptr);
    ~DiaEditFootPrints() override;

    bool isConfirmed() const { return m_confirmed; }
    // Copies every changed copy over its footprint; true when any was.
    bool writeBackEdits(std::vector<Tvl::Data::PingBeam *> &footprints) const;

    QTableWidget *cellTable() const { return m_cells; }
    QTableWidget *footprintTable() const { return m_footprints; }
    QDialogButtonBox *buttonBox() const { return m_buttons; }
    const std::vector<Tvl::Data::PingBeam> &copies() const { return m_copies; }

public slots:
    void OnCellSelect();
    void OnFlagComboModified(int index);
    void OnAcceptFootPrints();
    void OnRejectFootPrints();
    void accept() override;
    void reject() override;

private:
    void buildForm();
    void groupIntoCells();
    void fillCellTable();
    void fillCellRow(int row, const EditCell &cell);
    void fillFootprintTable();
    void fillFootprintRow(int row, int index, const Tvl::Data::PingBeam &footprint);
    void applyStatusToSelection(bool reject);
    void plotCell();
    void saveState();
    void cellChanged();

    double m_originX = 0.0;
    double m_cellSize = 1.0;
    std::vector<Tvl::Data::PingBeam> m_copies;
    std::vector<size_t> m_indices;
    std::map<std::pair<qint32, qint32>, EditCell> m_cellMap;
    EditCell *m_current = nullptr;
    int m_currentRow = -1;
    bool m_confirmed = true;

    QSplitter *m_splitter = nullptr;
    QSplitter *m_splitter2 = nullptr;
    QTableWidget *m_cells = nullptr;
    QTableWidget *m_footprints = nullptr;
    QCustomPlot *m_plot = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
