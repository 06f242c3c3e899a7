#include "planning/widgets/MyModel.h"

#include "planning/geolocators/GLMetaDef.h"
#include "planning/geolocators/GeoLocCollection.h"

#include <QHeaderView>
#include <QTableView>

namespace Tvl::AppWidgets {

namespace {

bool isMetaItem(uint64_t item)
{
    return item >= GL::ItemMetaField1 && item <= GL::ItemMetaField5;
}

} // namespace

MyModel::MyModel(GL::GeoLocCollection &collection, const GL::ItemList &items,
    const GL::GLMetaDef &metaDef, QObject *parent)
    : QAbstractTableModel(parent)
    , m_collection(collection)
    , m_items(items)
    , m_metaDef(metaDef)
{ }

MyModel::~MyModel() = default;

int MyModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_collection.count();
}

int MyModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_items.size();
}

uint64_t MyModel::itemAt(int column) const
{
    return column >= 0 && column < m_items.size() ? m_items.at(column) : 0;
}

int MyModel::iconHeight() const
{
    if (const auto *view = qobject_cast<const QTableView *>(QObject::parent()))
        return view->verticalHeader()->defaultSectionSize() - 4;
    return 32;
}

QVariant MyModel::data(const QModelIndex &index, int role) const
{
    if (index.row() < 0 || index.row() >= m_collection.count())
        return QVariant();
    const GL::GeoLocator &g = m_collection.items().at(size_t(index.row()));
    const uint64_t item = itemAt(index.column());
    switch (role) {
    case Qt::DisplayRole:
        if (item == GL::ItemType)
            return m_metaDef.typeName(g.type(), tr("Unknown"));
        return GL::itemText(g, item, 3);
    case Qt::CheckStateRole:
        if (item == GL::ItemDescription)
            return g.isVisible() ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::EditRole:
        return item == GL::ItemDescription ? QVariant(g.description()) : QVariant();
    case Qt::DecorationRole:
        if (item == GL::ItemType) {
            const QPixmap image = m_metaDef.typePixmap(g.type(), iconHeight());
            return image.isNull() ? QVariant() : QVariant(image);
        }
        return QVariant();
    default:
        return QVariant();
    }
}

bool MyModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    GL::GeoLocator *g = m_collection.itemAt(index.row());
    if (!g || itemAt(index.column()) != GL::ItemDescription)
        return false;
    if (role == Qt::EditRole) {
        const QString text = value.toString();
        if (text.isEmpty())
            return false;
        g->setDescription(text);
        emit dataChanged(index, index);
        emit rowEdited(index.row(), false);
        return true;
    }
    if (role == Qt::CheckStateRole) {
        g->setVisible(value.toInt() == Qt::Checked || value.toBool());
        emit dataChanged(index, index);
        emit rowEdited(index.row(), true);
        return true;
    }
    return false;
}

QVariant MyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return QString::number(section + 1);
    const uint64_t item = itemAt(section);
    return isMetaItem(item) ? m_metaDef.metaFieldLabel(item) : GL::itemLabel(item);
}

Qt::ItemFlags MyModel::flags(const QModelIndex &index) const
{
    if (itemAt(index.column()) == GL::ItemDescription)
        return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsUserCheckable
            | Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

void MyModel::reset()
{
    beginResetModel();
    endResetModel();
}

} // namespace Tvl::AppWidgets
