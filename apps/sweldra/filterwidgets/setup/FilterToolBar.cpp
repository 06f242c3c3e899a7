/*
 * Shows the filter groups in a combo box and reports the user's choice by name. Refills and
 * outside selections block the combo's signals, so OnChangedFilterGroup is emitted only for a
 * change that was not made through setFilterGroups or SelectFilterGroup.
 */
#include "filterwidgets/setup/FilterToolBar.h"

#include "filter/FilterGroupCollection.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace Tvl::Filter {

FilterToolBar::FilterToolBar(QWidget *parent)
    : QToolBar(parent)
{
    setObjectName(QStringLiteral("FilterToolBar"));
    setWindowTitle(tr("Filtering"));
    m_combo = new QComboBox(this);
    m_combo->setMinimumHeight(height());
    m_combo->setMaxVisibleItems(50);
    QFont font = m_combo->font();
    font.setPixelSize(std::max(1, height() / 2));
    m_combo->setFont(font);
    addWidget(m_combo);
    connect(m_combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
        [this](int index) { OnCurrentIndexChanged(m_combo->itemText(index)); });
}

void FilterToolBar::setFilterGroups(const FilterGroupCollection &groups)
{
    const QSignalBlocker blocker(m_combo);
    // Item data is the group's position, not its name, so the same position stays selected after a
    // refill; if it no longer exists, the first group is taken.
    const QVariant remembered = m_combo->currentData();
    m_combo->clear();
    for (size_t i = 0; i < groups.groups.size(); ++i)
        m_combo->addItem(QIcon(), groups.groups[i].description, int(i));
    if (m_combo->count() > 0) {
        const int at = remembered.isValid() ? m_combo->findData(remembered) : -1;
        m_combo->setCurrentIndex(at >= 0 ? at : 0);
        // Set by hand, as the blocked signal would otherwise have done it.
        SetFilterComboToolTip(m_combo->currentText());
    }
}

QString FilterToolBar::currentGroupName() const
{
    return m_combo->currentText();
}

// An unknown name leaves the selection as it is.
void FilterToolBar::SelectFilterGroup(QString sDescription)
{
    const QSignalBlocker blocker(m_combo);
    const int at = m_combo->findText(sDescription);
    if (at >= 0 && at != m_combo->currentIndex()) {
        m_combo->setCurrentIndex(at);
        SetFilterComboToolTip(m_combo->currentText());
    }
}

void FilterToolBar::SetFilterComboToolTip(QString sSelectedFilter)
{
    m_combo->setToolTip(tr("Active Filter Group:") + sSelectedFilter);
}

void FilterToolBar::OnCurrentIndexChanged(const QString &text)
{
    SetFilterComboToolTip(text);
    emit OnChangedFilterGroup(text);
}

} // namespace Tvl::Filter
