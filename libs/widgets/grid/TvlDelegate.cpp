#include "widgets/grid/TvlDelegate.h"

#include "widgets/combos/QColorComboBox.h"
#include "widgets/grid/GridCtrlModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

#include <cstdlib>
#include <limits>

namespace Tvl::Widgets {

namespace {

constexpr int maxVisibleItems = 25;

int toInt(double value)
{
    if (value <= std::numeric_limits<int>::lowest())
        return std::numeric_limits<int>::lowest();
    if (value >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

} // namespace

TvlDelegate::TvlDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{ }

QWidget *TvlDelegate::createEditor(
    QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const GridCtrlModel *>(index.model());
    if (!model)
        return nullptr;
    const GridCtrlCell cell = model->cell(index);
    switch (cell.kind) {
    case ComboBox: {
        auto *box = new QComboBox(parent);
        for (int i = 0; i < cell.itemTexts.size(); ++i) {
            const size_t at = static_cast<size_t>(i);
            const QIcon icon = at < cell.itemIcons.size() ? cell.itemIcons[at] : QIcon();
            const QVariant data = at < cell.itemData.size() ? cell.itemData[at] : QVariant();
            box->addItem(icon, cell.itemTexts.at(i), data);
        }
        box->setEditable(false);
        box->setEnabled(!cell.readOnly);
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TvlDelegate::commitAtOnce);
        return box;
    }
    case ColorComboBox: {
        auto *box = new QColorComboBox(parent);
        box->setStandardColors(cell.allowTransparent);
        box->setEnabled(!cell.readOnly);
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TvlDelegate::commitAtOnce);
        return box;
    }
    case Text: {
        if (cell.readOnly)
            return nullptr;
        auto *edit = new QLineEdit(parent);
        edit->setFrame(false);
        return edit;
    }
    case Double: {
        auto *spin = new QDoubleSpinBox(parent);
        spin->setDecimals(std::abs(cell.decimals));
        spin->setMinimum(cell.minimum);
        spin->setMaximum(cell.maximum);
        spin->setSingleStep(cell.step);
        spin->setEnabled(!cell.readOnly);
        return spin;
    }
    case Int: {
        auto *spin = new QSpinBox(parent);
        spin->setMinimum(toInt(cell.minimum));
        spin->setMaximum(toInt(cell.maximum));
        spin->setSingleStep(toInt(cell.step));
        spin->setEnabled(!cell.readOnly);
        connect(
            spin, QOverload<int>::of(&QSpinBox::valueChanged), this, &TvlDelegate::commitAtOnce);
        return spin;
    }
    case Bool: {
        auto *check = new QCheckBox(parent);
        check->setEnabled(!cell.readOnly);
        connect(check, &QCheckBox::clicked, this, &TvlDelegate::commitAtOnce);
        return check;
    }
    default:
        return nullptr;
    }
}

void TvlDelegate::commitAtOnce()
{
    QObject *editor = sender();
    if (qobject_cast<QComboBox *>(editor) || qobject_cast<QSpinBox *>(editor)
        || qobject_cast<QCheckBox *>(editor))
        emit commitData(static_cast<QWidget *>(editor));
}

void TvlDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QVariant value = index.data(Qt::EditRole);
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        box->setMaxVisibleItems(maxVisibleItems);
        const QSignalBlocker blocker(box);
        int current = -1;
        for (int i = 0; i < box->count(); ++i) {
            if (box->itemData(i, Qt::UserRole) == value) {
                current = i;
                break;
            }
        }
        box->setCurrentIndex(current);
    } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        edit->setText(value.toString());
    } else if (auto *dspin = qobject_cast<QDoubleSpinBox *>(editor)) {
        dspin->setValue(value.toDouble());
    } else if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        spin->setValue(value.toInt());
    } else if (auto *check = qobject_cast<QCheckBox *>(editor)) {
        check->setChecked(value.toBool());
    }
}

void TvlDelegate::setModelData(
    QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *box = qobject_cast<QComboBox *>(editor))
        model->setData(index, box->currentData(Qt::UserRole), Qt::EditRole);
    else if (auto *edit = qobject_cast<QLineEdit *>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
    else if (auto *dspin = qobject_cast<QDoubleSpinBox *>(editor))
        model->setData(index, dspin->value(), Qt::EditRole);
    else if (auto *spin = qobject_cast<QSpinBox *>(editor))
        model->setData(index, spin->value(), Qt::EditRole);
    else if (auto *check = qobject_cast<QCheckBox *>(editor))
        model->setData(index, check->isChecked(), Qt::EditRole);
}

void TvlDelegate::updateEditorGeometry(
    QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

} // namespace Tvl::Widgets
