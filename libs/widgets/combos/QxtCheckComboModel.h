#pragma once

#include <QStandardItemModel>

namespace Tvl::Widgets {

class QxtCheckComboBoxPrivate;

// The items of a check combo box: regular items are user-checkable and read as unchecked
// until checked; the command rows on top are not checkable.
class QxtCheckComboModel : public QStandardItemModel
{
    Q_OBJECT

public:
    QxtCheckComboModel(const QxtCheckComboBoxPrivate *owner, QObject *parent);

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    void checkStateChanged();

private:
    int firstRegularRow() const;

    const QxtCheckComboBoxPrivate *m_owner;
};

} // namespace Tvl::Widgets
