#include "widgets/combos/QCheckComboBox.h"

#include "widgets/combos/QxtCheckComboBoxPrivate.h"
#include "widgets/combos/QxtCheckComboModel.h"
#include "widgets/detail/ComboSizing.h"

#include <QAbstractItemView>
#include <QResizeEvent>
#include <QStylePainter>
#include <QToolBar>

namespace Tvl::Widgets {

QCheckComboBox::QCheckComboBox(QWidget *parent)
    : QComboBox(parent)
    , m_private(new QxtCheckComboBoxPrivate(this))
    , m_model(new QxtCheckComboModel(m_private, this))
{
    setModel(m_model);
    connect(this, QOverload<int>::of(&QComboBox::activated), m_private,
        &QxtCheckComboBoxPrivate::toggleCheckState);
    connect(m_model, &QxtCheckComboModel::checkStateChanged, m_private,
        &QxtCheckComboBoxPrivate::updateCheckedItems);
    connect(m_model, &QAbstractItemModel::rowsInserted, m_private,
        &QxtCheckComboBoxPrivate::updateCheckedItems);
    connect(m_model, &QAbstractItemModel::rowsRemoved, m_private,
        &QxtCheckComboBoxPrivate::updateCheckedItems);
    if (qobject_cast<QToolBar *>(parent)) {
        m_inToolBar = true;
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    }
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    view()->installEventFilter(m_private);
    view()->window()->installEventFilter(m_private);
    view()->viewport()->installEventFilter(m_private);
    installEventFilter(m_private);
}

QCheckComboBox::~QCheckComboBox()
{
    // The model's last signals must not reach a half-destroyed box.
    m_model->disconnect(m_private);
}

QString QCheckComboBox::separator() const
{
    return m_private->separator;
}

void QCheckComboBox::setSeparator(const QString &separator)
{
    if (m_private->separator == separator)
        return;
    m_private->separator = separator;
    m_private->updateCheckedItems();
}

QString QCheckComboBox::noneSelectedText() const
{
    return m_private->noneSelectedText;
}

void QCheckComboBox::setNoneSelectedText(const QString &text)
{
    if (m_private->noneSelectedText == text)
        return;
    m_private->noneSelectedText = text;
    m_private->updateCheckedItems();
}

QString QCheckComboBox::allSelectedText() const
{
    return m_private->allSelectedText;
}

void QCheckComboBox::setAllSelectedText(const QString &text)
{
    if (m_private->allSelectedText == text)
        return;
    m_private->allSelectedText = text;
    m_private->updateCheckedItems();
}

QStringList QCheckComboBox::checkedItems() const
{
    return checkedItemTexts(true);
}

void QCheckComboBox::setCheckedItems(const QStringList &texts)
{
    for (const QString &text : texts) {
        const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            setItemCheckState(index, Qt::Checked);
    }
}

void QCheckComboBox::clear()
{
    QComboBox::clear();
    m_itemLabels.clear();
    m_private->selectAllInserted = false;
}

void QCheckComboBox::insertSelectAllItems()
{
    insertSelectAllItems(tr("<Select All>"), tr("<Select None>"));
}

void QCheckComboBox::insertSelectAllItems(
    const QString &selectAllText, const QString &selectNoneText)
{
    if (m_private->selectAllInserted)
        return;
    insertItem(0, selectAllText, selectAllId);
    insertItem(1, selectNoneText, selectNoneId);
    insertSeparator(2);
    m_private->selectAllInserted = true;
}

bool QCheckComboBox::hasSelectAllItems() const
{
    return m_private->selectAllInserted;
}

void QCheckComboBox::appendItem(
    const QIcon &icon, const QString &text, const QString &label, const QVariant &id)
{
    const int row = count();
    m_itemLabels[row] = label;
    insertItem(row, icon, text, id);
}

void QCheckComboBox::addItem(const QString &text, const QVariant &id)
{
    appendItem(QIcon(), text, text, id);
}

void QCheckComboBox::addItem(const QIcon &icon, const QString &text, const QVariant &id)
{
    appendItem(icon, text, text, id);
}

void QCheckComboBox::addItemWithLabel(const QString &text, const QString &label, const QVariant &id)
{
    appendItem(QIcon(), text, label, id);
}

void QCheckComboBox::addIconItem(
    const QIcon &icon, const QString &text, const QString &label, const QVariant &id)
{
    appendItem(icon, text, label, id);
}

int QCheckComboBox::itemCheckState(int index) const
{
    return itemData(index, Qt::CheckStateRole).toInt();
}

void QCheckComboBox::setItemCheckState(int index, int state)
{
    setItemData(index, state, Qt::CheckStateRole);
}

bool QCheckComboBox::hasItems() const
{
    return !checkedItemIdSet().empty() || !uncheckedItemIdSet().empty();
}

std::vector<int> QCheckComboBox::hitRows(int state) const
{
    std::vector<int> rows;
    const QModelIndexList hits = m_model->match(m_model->index(0, modelColumn(), rootModelIndex()),
        Qt::CheckStateRole, state, -1, Qt::MatchExactly);
    for (const QModelIndex &hit : hits)
        rows.push_back(hit.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

QStringList QCheckComboBox::checkedItemTexts(bool useLabels) const
{
    QStringList texts;
    for (const int row : hitRows(Qt::Checked)) {
        if (m_private->selectAllInserted && row < 2)
            continue;
        const auto label = m_itemLabels.find(row);
        if (label == m_itemLabels.end() || label->second.isEmpty())
            continue;
        texts.append(useLabels ? label->second : itemText(row));
    }
    return texts;
}

std::vector<int> QCheckComboBox::checkedItemIds() const
{
    std::vector<int> ids;
    for (const int row : hitRows(Qt::Checked)) {
        if (m_private->selectAllInserted && row < 2)
            continue;
        ids.push_back(itemData(row, Qt::UserRole).toInt());
    }
    return ids;
}

std::set<int> QCheckComboBox::checkedItemIdSet() const
{
    const std::vector<int> ids = checkedItemIds();
    return std::set<int>(ids.begin(), ids.end());
}

std::set<int> QCheckComboBox::uncheckedItemIdSet() const
{
    std::set<int> ids;
    for (const int row : hitRows(Qt::Unchecked)) {
        if (m_private->selectAllInserted && row < 3)
            continue;
        ids.insert(itemData(row, Qt::UserRole).toInt());
    }
    return ids;
}

QString QCheckComboBox::checkedItemIdsText() const
{
    QStringList parts;
    for (const int id : checkedItemIdSet())
        parts.append(QString::number(id));
    return parts.join(QLatin1Char(','));
}

void QCheckComboBox::setStates(const std::set<int> &ids, int inSet, int notInSet)
{
    const QSignalBlocker blocker(this);
    for (int row = m_private->selectAllInserted ? 3 : 0; row < count(); ++row) {
        const bool listed = ids.count(itemData(row, Qt::UserRole).toInt()) > 0;
        setItemCheckState(row, listed ? inSet : notInSet);
    }
}

void QCheckComboBox::setCheckedItemIds(const std::vector<int> &ids)
{
    setCheckedItemIdSet(std::set<int>(ids.begin(), ids.end()));
}

void QCheckComboBox::setCheckedItemIdSet(const std::set<int> &ids)
{
    setStates(ids, Qt::Checked, Qt::Unchecked);
}

void QCheckComboBox::setUncheckedItemIdSet(const std::set<int> &ids)
{
    setStates(ids, Qt::Unchecked, Qt::Checked);
}

void QCheckComboBox::setCheckedItemIdsText(const QString &text)
{
    std::set<int> ids;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids.insert(part.toInt());
    setCheckedItemIdSet(ids);
}

void QCheckComboBox::checkAll()
{
    setUncheckedItemIdSet({});
}

void QCheckComboBox::uncheckAll()
{
    setCheckedItemIdSet({});
}

void QCheckComboBox::showPopup()
{
    QComboBox::showPopup();
}

void QCheckComboBox::hidePopup()
{
    if (m_private->containerMousePress)
        QComboBox::hidePopup();
}

void QCheckComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QString text = QLatin1Char(' ') + m_summaryText;
    const QString elided = painter.fontMetrics().elidedText(text, Qt::ElideRight, width() - 10);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, elided);
}

void QCheckComboBox::resizeEvent(QResizeEvent *event)
{
    if (m_inToolBar)
        detail::fitComboToHeight(this, event->size().height());
    QComboBox::resizeEvent(event);
}

} // namespace Tvl::Widgets
