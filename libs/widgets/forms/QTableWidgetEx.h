#pragma once

#include <QItemSelection>
#include <QTableWidget>

#include <vector>

namespace Tvl::Widgets {

// A table widget with whole-row operations and selection kept around a refill.
class QTableWidgetEx : public QTableWidget
{
    Q_OBJECT

public:
    enum TableFlag
    {
        AutoResizeColumns = 1,
        KeepSelectionColors = 2
    };

    explicit QTableWidgetEx(QWidget *parent = nullptr, int flags = 0);

    static void applyTableFlags(QWidget *widget, int flags);

    // Quietly: the table's own signals stay blocked while the rows go.
    void removeAllRows();
    // Rows whose every cell is selected, ascending.
    std::vector<int> selectedRows() const;
    void selectRows(const std::vector<int> &rows);
    void selectSingleRow(int row);
    void saveSelection();
    void restoreSelection();

private:
    QItemSelection m_savedSelection;
};

} // namespace Tvl::Widgets
