#include "platform/docking/DockWidgetPanel.h"

#include <qtadvanceddocking/DockAreaTitleBar.h>
#include <qtadvanceddocking/DockAreaWidget.h>
#include <qtadvanceddocking/DockWidgetTab.h>

namespace Tvl::Platform {

DockWidgetPanel::DockWidgetPanel(const QString &title, QWidget *parent)
    : ads::CDockWidget(title, parent)
{
    setPanelFeatures(AllFeatures);
}

DockWidgetPanel::~DockWidgetPanel()
{
    // The kit parents a panel's tab only once the panel is in a dock area.
    if (QWidget *tab = tabWidget(); tab && !tab->parent())
        delete tab;
}

void DockWidgetPanel::setPanelFeatures(int features)
{
    m_features = features;
    // Closing is always the program's decision: the kit only asks.
    ads::CDockWidget::DockWidgetFeatures kit = ads::CDockWidget::CustomCloseHandling;
    if (features & Closable)
        kit |= ads::CDockWidget::DockWidgetClosable;
    if (features & Movable)
        kit |= ads::CDockWidget::DockWidgetMovable;
    if (features & Floatable)
        kit |= ads::CDockWidget::DockWidgetFloatable;
    if (features & Focusable)
        kit |= ads::CDockWidget::DockWidgetFocusable;
    setFeatures(kit);
    if (ads::CDockAreaWidget *area = dockAreaWidget())
        area->titleBar()->setVisible(!(features & NoTitleBar));
}

void DockWidgetPanel::setPanelWidget(QWidget *widget)
{
    setWidget(widget, ads::CDockWidget::ForceNoScrollArea);
}

void DockWidgetPanel::setCaption(const QString &caption)
{
    setWindowTitle(caption);
}

QString DockWidgetPanel::caption() const
{
    return windowTitle();
}

void DockWidgetPanel::setAutoHidden(bool hidden)
{
    const bool changed = hidden != m_autoHidden;
    m_autoHidden = hidden;
    toggleView(!hidden);
    if (changed)
        emit autoHiddenChanged(hidden);
}

void DockWidgetPanel::setAutoHideSide(int side)
{
    if (side == m_autoHideSide)
        return;
    m_autoHideSide = side;
    emit autoHideSideChanged(side);
}

bool DockWidgetPanel::isPanelFloating() const
{
    return isFloating();
}

} // namespace Tvl::Platform
