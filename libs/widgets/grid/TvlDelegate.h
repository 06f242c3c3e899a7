#pragma once

#include <QStyledItemDelegate>

namespace Tvl::Widgets {

// Cell editors of the grid control, chosen by the cell kind. Choice, colour, integer and
// check-box editors hand their value over at every change; text and number editors when
// editing ends.
class TvlDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TvlDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(
        QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;

private slots:
    void commitAtOnce();
};

} // namespace Tvl::Widgets
