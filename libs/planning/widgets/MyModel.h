#pragma once

#include "planning/geolocators/GLItems.h"

#include <QAbstractTableModel>

namespace Tvl::GL {
class GeoLocCollection;
class GLMetaDef;
} // namespace Tvl::GL

namespace Tvl::AppWidgets {

// The geo-locator table: one row per geo-locator, one column per list item.
// The description carries the visibility check box and is the only edit.
class MyModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // None of the three is owned; all outlive the model.
    MyModel(GL::GeoLocCollection &collection, const GL::ItemList &items,
        const GL::GLMetaDef &metaDef, QObject *parent = nullptr);
    ~MyModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void reset();

signals:
    void rowEdited(int nRow, bool bVisibilityChanged);

private:
    uint64_t itemAt(int column) const;
    int iconHeight() const;

    GL::GeoLocCollection &m_collection;
    const GL::ItemList &m_items;
    const GL::GLMetaDef &m_metaDef;
};

} // namespace Tvl::AppWidgets
