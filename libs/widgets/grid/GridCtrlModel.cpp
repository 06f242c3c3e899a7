#include "widgets/grid/GridCtrlModel.h"

#include "util/NumberText.h"
#include "widgets/colors/NamedColors.h"

#include <QSize>

#include <cstdlib>

namespace Tvl::Widgets {

GridCtrlModel::GridCtrlModel(QObject *parent)
    : QAbstractTableModel(parent)
{ }

GridCtrlModel::GridCtrlModel(int rows, int columns, const QStringList &labels, QObject *parent)
    : QAbstractTableModel(parent)
{
    reset(rows, columns, labels);
}

void GridCtrlModel::reset(int rows, int columns, const QStringList &labels)
{
    beginResetModel();
    m_rows.clear();
    m_rows.resize(static_cast<size_t>(std::max(rows, 0)),
        std::vector<GridCtrlCell>(static_cast<size_t>(std::max(columns, 0))));
    m_headerLabels = labels;
    endResetModel();
}

GridCtrlCell *GridCtrlModel::cellAt(int row, int column)
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    return &m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

const GridCtrlCell *GridCtrlModel::cellAt(int row, int column) const
{
    return const_cast<GridCtrlModel *>(this)->cellAt(row, column);
}

GridCtrlCell GridCtrlModel::cell(const QModelIndex &index) const
{
    const GridCtrlCell *found = cellAt(index.row(), index.column());
    return found ? *found : GridCtrlCell();
}

bool GridCtrlModel::swapRows(int a, int b)
{
    if (a > b)
        std::swap(a, b);
    if (a >= rowCount() || rowCount() == 0 || columnCount() == 0 || b >= rowCount() || a == b
        || a < 0)
        return false;
    std::swap(m_rows[static_cast<size_t>(a)], m_rows[static_cast<size_t>(b)]);
    emit dataChanged(index(a, 0), index(b, columnCount() - 1));
    return true;
}

bool GridCtrlModel::duplicateRow(int row)
{
    if (row < 0 || row >= rowCount() || columnCount() == 0)
        return false;
    beginInsertRows(QModelIndex(), row, row);
    const std::vector<GridCtrlCell> copy = m_rows[static_cast<size_t>(row)];
    m_rows.insert(m_rows.begin() + row + 1, copy);
    endInsertRows();
    return true;
}

int GridCtrlModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int GridCtrlModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || m_rows.empty())
        return 0;
    return static_cast<int>(m_rows.front().size());
}

QString GridCtrlModel::displayText(const GridCtrlCell &cell)
{
    switch (cell.kind) {
    case ComboBox:
        for (int i = 0; i < cell.itemTexts.size() && i < static_cast<int>(cell.itemData.size());
             ++i) {
            if (cell.itemData[static_cast<size_t>(i)] == cell.value)
                return cell.itemTexts.at(i);
        }
        return cell.value.toString();
    case Double:
        if (cell.decimals >= 0)
            return QString::number(cell.value.toDouble(), 'f', cell.decimals);
        return Util::numberTextTrimmed(cell.value.toDouble(), 1, std::abs(cell.decimals));
    case ColorComboBox:
        return Colors::standardColorName(Colors::standardColorId(cell.value.value<QColor>()));
    case Bool:
        if (cell.itemTexts.size() < 2)
            return QString();
        return cell.value.toBool() ? cell.itemTexts.at(1) : cell.itemTexts.at(0);
    default:
        return cell.value.toString();
    }
}

QVariant GridCtrlModel::data(const QModelIndex &index, int role) const
{
    const GridCtrlCell *c = cellAt(index.row(), index.column());
    if (!c)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        if (c->kind == ComboBox || c->kind == Double || c->kind == ColorComboBox || c->kind == Bool)
            return displayText(*c);
        return c->value;
    case Qt::DecorationRole:
        if (!c->icon.isNull())
            return c->icon;
        if (c->kind == ColorComboBox || c->kind == Bool)
            return c->value;
        return QVariant();
    case Qt::EditRole:
        return c->value;
    case Qt::ToolTipRole:
        return c->toolTip;
    case Qt::BackgroundRole:
        return c->hasBackground ? QVariant(c->background) : QVariant();
    case Qt::SizeHintRole:
        return c->widthHint != 0 ? QVariant(QSize(c->widthHint, 0)) : QVariant();
    case Qt::UserRole:
        return c->userData;
    default:
        return QVariant();
    }
}

bool GridCtrlModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    GridCtrlCell *c = cellAt(index.row(), index.column());
    if (!c)
        return false;
    if (role == Qt::UserRole) {
        c->userData = value;
        return true;
    }
    if (role != Qt::EditRole || value == c->value)
        return false;
    c->value = value;
    emit dataChanged(index, index);
    return true;
}

QVariant GridCtrlModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        return section >= 0 && section < m_headerLabels.size() ? m_headerLabels.at(section)
                                                               : QVariant();
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool GridCtrlModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || columnCount() == 0 || row + count > rowCount())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
    endRemoveRows();
    return true;
}

Qt::ItemFlags GridCtrlModel::flags(const QModelIndex &index) const
{
    // The root is no cell.
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

} // namespace Tvl::Widgets
