#include "widgets/buttons/ToggleToolButton.h"

#include <QAction>
#include <QEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include <algorithm>

namespace Tvl::Widgets {

ToggleToolButton::ToggleToolButton(QWidget *parent)
    : QToolButton(parent)
{
    connect(this, &QToolButton::released, this, &ToggleToolButton::advance);
}

void ToggleToolButton::addValueAction(QAction *action, int value)
{
    connect(action, &QAction::triggered, this, &ToggleToolButton::onTriggered);
    action->installEventFilter(this);
    m_values.push_back(value);
    addAction(action);
    action->setParent(this);
    selectIndex(actions().size() - 1, false);
}

void ToggleToolButton::selectIndex(int index, bool emitSignal)
{
    const QList<QAction *> all = actions();
    if (all.isEmpty())
        return;
    if (index >= all.size())
        index = 0;
    m_currentIndex = index;
    QAction *current = all.at(index);
    setIcon(current->icon());
    setToolTip(current->toolTip());
    for (QAction *action : all) {
        if (action->isCheckable())
            action->setChecked(action == current);
    }
    if (emitSignal && index < static_cast<int>(m_values.size()))
        emit ActionSelected(m_values[static_cast<size_t>(index)]);
}

void ToggleToolButton::setCurrentAction(QAction *action)
{
    const int index = actions().indexOf(action);
    if (index >= 0)
        selectIndex(index, false);
}

void ToggleToolButton::setCurrentValue(int value)
{
    const auto found = std::find(m_values.begin(), m_values.end(), value);
    if (found != m_values.end())
        selectIndex(static_cast<int>(found - m_values.begin()), false);
}

int ToggleToolButton::currentValue() const
{
    if (m_currentIndex < 0 || m_currentIndex >= static_cast<int>(m_values.size()))
        return -1;
    return m_values[static_cast<size_t>(m_currentIndex)];
}

QAction *ToggleToolButton::firstAction() const
{
    return actions().isEmpty() ? nullptr : actions().first();
}

int ToggleToolButton::toggleRole(QAction *action)
{
    auto *button = action ? qobject_cast<ToggleToolButton *>(action->parent()) : nullptr;
    if (!button)
        return 0;
    return button->firstAction() == action ? 2 : 1;
}

void ToggleToolButton::advance()
{
    if (actions().isEmpty())
        return;
    selectIndex(m_currentIndex + 1, true);
    actions().at(m_currentIndex)->activate(QAction::Trigger);
}

void ToggleToolButton::onTriggered()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    const int position = actions().indexOf(action);
    if (position < 0)
        return;
    const int index
        = (m_shortcutFlag && !action->shortcut().isEmpty()) ? m_currentIndex + 1 : position;
    m_shortcutFlag = false;
    selectIndex(index, true);
}

bool ToggleToolButton::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Shortcut && watched == firstAction())
        m_shortcutFlag = true;
    return QToolButton::eventFilter(watched, event);
}

void ToggleToolButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.features &= ~QStyleOptionToolButton::HasMenu;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

} // namespace Tvl::Widgets
