#include "widgets/combos/QxtCheckComboBoxPrivate.h"

#include "widgets/combos/QCheckComboBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace Tvl::Widgets {

QxtCheckComboBoxPrivate::QxtCheckComboBoxPrivate(QCheckComboBox *owner)
    : QObject(owner)
    , m_owner(owner)
{ }

void QxtCheckComboBoxPrivate::updateCheckedItems()
{
    const int regular = m_owner->count() - (selectAllInserted ? 3 : 0);
    const QStringList texts = m_owner->checkedItemTexts(true);
    if (texts.isEmpty())
        m_owner->m_summaryText = noneSelectedText;
    else if (texts.size() == regular && !allSelectedText.isEmpty())
        m_owner->m_summaryText = allSelectedText;
    else
        m_owner->m_summaryText = texts.join(separator);
    m_owner->setToolTip(m_owner->m_summaryText);
    m_owner->update();
    emit m_owner->checkedItemsChanged(m_owner->checkedItemIds());
}

void QxtCheckComboBoxPrivate::toggleCheckState(int index)
{
    const int id = m_owner->itemData(index, Qt::UserRole).toInt();
    if (selectAllInserted
        && (id == QCheckComboBox::selectAllId || id == QCheckComboBox::selectNoneId)) {
        const int state = id == QCheckComboBox::selectAllId ? Qt::Checked : Qt::Unchecked;
        for (int row = 3; row < m_owner->count(); ++row)
            m_owner->setItemCheckState(row, state);
        return;
    }
    const QVariant state = m_owner->itemData(index, Qt::CheckStateRole);
    if (!state.isValid())
        return;
    m_owner->setItemCheckState(index, state.toInt() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
}

bool QxtCheckComboBoxPrivate::eventFilter(QObject *receiver, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        containerMousePress = receiver == m_owner->view()->window();
        break;
    case QEvent::MouseButtonRelease:
        containerMousePress = false;
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (receiver == m_owner && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            m_owner->showPopup();
            return true;
        }
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_owner->QComboBox::hidePopup();
            if (key != Qt::Key_Escape)
                return true;
        }
        containerMousePress = receiver == m_owner->view()->window();
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace Tvl::Widgets
