#include "widgets/combos/QxtCheckComboModel.h"

#include "widgets/combos/QxtCheckComboBoxPrivate.h"

namespace Tvl::Widgets {

QxtCheckComboModel::QxtCheckComboModel(const QxtCheckComboBoxPrivate *owner, QObject *parent)
    : QStandardItemModel(0, 1, parent)
    , m_owner(owner)
{ }

int QxtCheckComboModel::firstRegularRow() const
{
    return m_owner->selectAllInserted ? 2 : 0;
}

Qt::ItemFlags QxtCheckComboModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags base = QStandardItemModel::flags(index);
    if (m_owner->selectAllInserted && (index.row() == 0 || index.row() == 1))
        return base & ~Qt::ItemIsUserCheckable;
    return base | Qt::ItemIsUserCheckable;
}

QVariant QxtCheckComboModel::data(const QModelIndex &index, int role) const
{
    QVariant value = QStandardItemModel::data(index, role);
    if (index.isValid() && index.row() >= firstRegularRow() && role == Qt::CheckStateRole
        && !value.isValid())
        return static_cast<int>(Qt::Unchecked);
    return value;
}

bool QxtCheckComboModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const bool ok = QStandardItemModel::setData(index, value, role);
    if (ok && role == Qt::CheckStateRole) {
        emit dataChanged(index, index);
        emit checkStateChanged();
    }
    return ok;
}

} // namespace Tvl::Widgets
