#pragma once

#include <QColor>
#include <QIcon>
#include <QStringList>
#include <QTableView>
#include <QVariant>

#include <memory>
#include <vector>

namespace Tvl::Widgets {

class GridCtrlModel;
class TvlDelegate;

// The suite's editable table: typed cells filled by the owner, edited in place, with row
// operations. Setters do not repaint; the owner calls refreshRow or refreshAll (or fills the
// table before it is shown).
class GridCtrl : public QTableView
{
    Q_OBJECT

public:
    explicit GridCtrl(QWidget *parent = nullptr);
    ~GridCtrl() override;

    void clearTable();
    void resetTable(int rows, const QStringList &labels);
    int rowCount() const;
    int columnCount() const;

    void setCellComboBox(int row, int col, const QVariant &value, const QStringList &texts,
        const std::vector<QVariant> &data, bool readOnly = false);
    void setCellComboBox(int row, int col, const QVariant &value, const QStringList &texts,
        const std::vector<QVariant> &data, const std::vector<QIcon> &icons, bool readOnly);
    void setCellColorComboBox(int row, int col, const QColor &color, bool readOnly = false,
        bool allowTransparent = false);
    void setCellText(int row, int col, const QString &text, bool readOnly = false);
    void setCellDouble(int row, int col, double value, bool readOnly, int decimals, double step,
        double minimum, double maximum);
    void setCellInt(int row, int col, int value, bool readOnly, int step, int minimum, int maximum);
    void setCellBool(int row, int col, const QString &falseText, const QString &trueText,
        bool checked, bool readOnly = false);
    void setCell(int row, int col, int kind, const QVariant &value, bool readOnly,
        const QStringList &texts = QStringList(), const std::vector<QVariant> &data = {});

    void setCellIcon(int row, int col, const QIcon &icon);
    QIcon cellIcon(int row, int col) const;
    void setCellColor(int row, int col, const QColor &color);
    void setCellToolTip(int row, int col, const QString &toolTip);
    QVariant cellData(int row, int col) const;
    QString cellText(int row, int col) const;
    int cellKind(int row, int col) const;
    bool isCellReadOnly(int row, int col) const;
    void setCellUserData(int row, int col, const QVariant &data);
    QVariant cellUserData(int row, int col) const;
    void resetCellToFirstItem(int row, int col);

    void refreshRow(int row);
    void refreshAll();

    // The row of the last selected index, -1 without selection.
    int selectedRow() const;
    // Distinct rows in the order the selection lists them.
    std::vector<int> selectedRows() const;
    bool moveSelectedRowUp();
    bool moveSelectedRowDown();
    bool duplicateSelectedRow();
    bool removeSelectedRow();

    GridCtrlModel *gridModel() const { return m_model.get(); }

signals:
    void cellEdited(int row, int col, const QVariant &newValue);
    void selectionChanged();

protected:
    // The view's own handler stays beside the signal of the same name.
    using QTableView::selectionChanged;

protected slots:
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
        const QVector<int> &roles = QVector<int>()) override;

private:
    std::unique_ptr<GridCtrlModel> m_model;
    std::unique_ptr<TvlDelegate> m_delegate;
};

} // namespace Tvl::Widgets
