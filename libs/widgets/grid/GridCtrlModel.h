#pragma once

#include "widgets/grid/GridCtrlCell.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace Tvl::Widgets {

// The table model of the grid control: a rectangle of typed cells.
class GridCtrlModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit GridCtrlModel(QObject *parent = nullptr);
    GridCtrlModel(int rows, int columns, const QStringList &labels, QObject *parent = nullptr);

    void reset(int rows, int columns, const QStringList &labels);
    // A default cell outside the table.
    GridCtrlCell cell(const QModelIndex &index) const;
    bool swapRows(int a, int b);
    bool duplicateRow(int row);

    // The grid control sets its cells directly; nullptr outside the table.
    GridCtrlCell *cellAt(int row, int column);
    const GridCtrlCell *cellAt(int row, int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Removes exactly `count` rows from `row`; false, changing nothing, when they are not all
    // in the table.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The display text of a cell, as the view shows it.
    static QString displayText(const GridCtrlCell &cell);

private:
    std::vector<std::vector<GridCtrlCell>> m_rows;
    QStringList m_headerLabels;
};

} // namespace Tvl::Widgets
