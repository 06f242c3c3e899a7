#include "display/DisplayToolBar.h"

#include "widgets/combos/QToolBarComboBox.h"

#include <QAction>
#include <QSignalBlocker>

DisplayToolBar::DisplayToolBar(QAction *manageAction, QWidget *parent)
    : QToolBar(tr("Display Management"), parent)
    , m_chooser(new Tvl::Widgets::QToolBarComboBox(this))
{
    setObjectName(QStringLiteral("DisplayManagementToolBar"));
    if (manageAction)
        addAction(manageAction);
    addWidget(m_chooser);
    connect(m_chooser, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        emit onChangedDisplaySet(m_chooser->itemData(index).toString());
    });
    setDisplaySets({}, QString());
}

void DisplayToolBar::setDisplaySets(const QStringList &titles, const QString &activeTitle)
{
    const QSignalBlocker blocker(m_chooser);
    m_chooser->clear();
    m_chooser->addItem(tr("<None Selected>"), QString());
    for (const QString &title : titles)
        m_chooser->addItem(title, title);
    const int found = m_chooser->findData(activeTitle, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_chooser->setCurrentIndex(found > 0 ? found : 0);
}

void DisplayToolBar::selectDisplaySet(const QString &title)
{
    const int found = m_chooser->findText(title, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found < 0 || found == m_chooser->currentIndex())
        return;
    const QSignalBlocker blocker(m_chooser);
    m_chooser->setCurrentIndex(found);
}

QString DisplayToolBar::currentDisplaySet() const
{
    return m_chooser->currentData().toString();
}

void DisplayToolBar::setChooserEnabled(bool enabled)
{
    m_chooser->setEnabled(enabled);
}
