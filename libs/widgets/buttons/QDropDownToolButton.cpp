#include "widgets/buttons/QDropDownToolButton.h"

#include <QMenu>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include <algorithm>

namespace Tvl::Widgets {

QDropDownToolButton::QDropDownToolButton(QWidget *parent)
    : QToolButton(parent)
{
    setPopupMode(QToolButton::MenuButtonPopup);
    connect(this, &QToolButton::triggered, this, &QToolButton::setDefaultAction);
}

void QDropDownToolButton::setDropDownMenu(QMenu *menu)
{
    setMenu(menu);
    if (menu && !menu->actions().isEmpty())
        setDefaultAction(menu->actions().first());
    if (menu) {
        for (QAction *action : menu->actions()) {
            connect(
                action, &QAction::triggered, this, [this, action] { setDefaultAction(action); });
        }
    }
    updateGeometry();
}

void QDropDownToolButton::setShowText(bool show)
{
    setToolButtonStyle(show ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
}

bool QDropDownToolButton::showsText() const
{
    return toolButtonStyle() != Qt::ToolButtonIconOnly;
}

QAction *QDropDownToolButton::menuAction(int index) const
{
    if (!menu() || index < 0 || index >= menu()->actions().size())
        return nullptr;
    return menu()->actions().at(index);
}

void QDropDownToolButton::chooseNewDefault(int index)
{
    const QList<QAction *> actions = menu()->actions();
    auto usable = [](QAction *a) { return a->isEnabled() && a->isVisible(); };
    for (int i = index - 1; i >= 0; --i) {
        if (usable(actions.at(i))) {
            setDefaultAction(actions.at(i));
            return;
        }
    }
    for (int i = index + 1; i < actions.size(); ++i) {
        if (usable(actions.at(i))) {
            setDefaultAction(actions.at(i));
            return;
        }
    }
}

bool QDropDownToolButton::setActionEnabled(int index, bool enabled)
{
    QAction *action = menuAction(index);
    if (!action || action->isEnabled() == enabled)
        return false;
    action->setEnabled(enabled);
    if (!enabled && action == defaultAction())
        chooseNewDefault(index);
    return true;
}

bool QDropDownToolButton::setActionVisible(int index, bool visible)
{
    QAction *action = menuAction(index);
    if (!action || action->isVisible() == visible)
        return false;
    action->setVisible(visible);
    if (!visible && action == defaultAction())
        chooseNewDefault(index);
    return true;
}

bool QDropDownToolButton::setActionText(int index, const QString &text)
{
    QAction *action = menuAction(index);
    if (!action)
        return false;
    action->setText(text);
    return true;
}

bool QDropDownToolButton::setActionToolTip(int index, const QString &toolTip)
{
    QAction *action = menuAction(index);
    if (!action)
        return false;
    action->setToolTip(toolTip);
    return true;
}

QSize QDropDownToolButton::sizeHint() const
{
    QSize hint = QToolButton::sizeHint();
    const int h = hint.height();
    if (toolButtonStyle() == Qt::ToolButtonIconOnly && !icon().isNull()) {
        hint.setWidth(static_cast<int>(h * 1.7));
        return hint;
    }
    int width = h;
    if (menu()) {
        for (QAction *action : menu()->actions())
            width = std::max(width, h + fontMetrics().horizontalAdvance(action->text()));
    }
    if (!icon().isNull())
        width += h;
    hint.setWidth(width);
    return hint;
}

void QDropDownToolButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // A checked action must not make the button look pressed in.
    option.state &= ~QStyle::State_On;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

} // namespace Tvl::Widgets
