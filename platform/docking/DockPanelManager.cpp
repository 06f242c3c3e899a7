#include "platform/docking/DockPanelManager.h"

#include "platform/docking/DockWidgetPanel.h"

#include <qtadvanceddocking/DockAreaWidget.h>
#include <qtadvanceddocking/DockManager.h>
#include <qtadvanceddocking/DockSplitter.h>

#include <QLayout>
#include <QMainWindow>

#include <numeric>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Tvl::Platform {

namespace {

void setKitFlags()
{
    // Read by the kit when a manager is made; the layout must stay readable XML.
    ads::CDockManager::setConfigFlag(ads::CDockManager::XmlCompressionEnabled, false);
    ads::CDockManager::setConfigFlag(ads::CDockManager::OpaqueSplitterResize, true);
    ads::CDockManager::setConfigFlag(ads::CDockManager::FocusHighlighting, true);
    ads::CDockManager::setConfigFlag(ads::CDockManager::AllTabsHaveCloseButton, false);
}

} // namespace

DockPanelManager::DockPanelManager(QMainWindow *window)
    : QObject(window)
{
    setKitFlags();
    {
#if defined(__SANITIZE_ADDRESS__)
        // The kit's root layout item is lost when a saved layout is restored.
        __lsan::ScopedDisabler kitAllocations;
#endif
        m_kit = new ads::CDockManager(window);
    }
    connect(m_kit.data(), &ads::CDockManager::focusedDockWidgetChanged, this,
        [this](ads::CDockWidget *, ads::CDockWidget *now) {
            if (auto *panel = dynamic_cast<DockWidgetPanel *>(now))
                emit panelActivated(panel);
        });
}

DockPanelManager::~DockPanelManager() = default;

QWidget *DockPanelManager::widget() const
{
    return m_kit.data();
}

void DockPanelManager::watch(DockWidgetPanel *panel)
{
    if (panel->property("tvlWatched").toBool())
        return;
    panel->setProperty("tvlWatched", true);
    connect(panel, &ads::CDockWidget::closeRequested, this, [this, panel] { emit aboutToClose(panel); });
}

void DockPanelManager::insertPanel(
    DockWidgetPanel *panel, int area, DockWidgetPanel *relativeTo, const QSize &size)
{
    if (!m_kit || !panel)
        return;
    watch(panel);
    ads::CDockAreaWidget *target = relativeTo ? relativeTo->dockAreaWidget() : nullptr;
    ads::CDockAreaWidget *placed
        = m_kit->addDockWidget(ads::DockWidgetArea(area), panel, target);
    panel->setPanelFeatures(panel->panelFeatures());
    if (!placed || !size.isValid())
        return;
    // The splitter holding the new area gets the wanted share along its direction.
    auto *splitter = qobject_cast<ads::CDockSplitter *>(placed->parentWidget());
    if (!splitter || splitter->count() < 2)
        return;
    const int index = splitter->indexOf(placed);
    QList<int> sizes = splitter->sizes();
    const int total = std::accumulate(sizes.begin(), sizes.end(), 0);
    const int wanted = splitter->orientation() == Qt::Horizontal ? size.width() : size.height();
    if (index < 0 || wanted <= 0 || wanted >= total)
        return;
    const int rest = total - wanted;
    const int others = total - sizes[index];
    for (int i = 0; i < sizes.size(); ++i)
        sizes[i] = i == index ? wanted : (others > 0 ? sizes[i] * rest / others : rest);
    splitter->setSizes(sizes);
}

void DockPanelManager::removePanel(DockWidgetPanel *panel)
{
    if (!m_kit || !panel)
        return;
    // The kit takes the shown panel out of its area's layout without freeing the layout
    // item; freeing it here first leaves the kit nothing to take.
    if (ads::CDockAreaWidget *area = panel->dockAreaWidget()) {
        if (QLayout *layout = area->layout()) {
            const int index = layout->indexOf(panel);
            if (index >= 0 && area->currentDockWidget() == panel)
                delete layout->takeAt(index);
        }
    }
#if defined(__SANITIZE_ADDRESS__)
    // Collapsing an emptied area, the kit drops the item its splitter hands back.
    __lsan::ScopedDisabler kitAllocations;
#endif
    m_kit->removeDockWidget(panel);
}

bool DockPanelManager::isClosed(const DockWidgetPanel *panel) const
{
    // A panel never inserted counts as closed too.
    return panel && (!panel->dockManager() || panel->isClosed());
}

DockWidgetPanel *DockPanelManager::activePanel() const
{
    return m_kit ? dynamic_cast<DockWidgetPanel *>(m_kit->focusedDockWidget()) : nullptr;
}

QString DockPanelManager::saveStateText() const
{
    return m_kit ? QString::fromLatin1(m_kit->saveState()) : QString();
}

bool DockPanelManager::restoreStateText(const QString &text)
{
    if (!m_kit)
        return false;
    return m_kit->restoreState(text.toLatin1());
}

} // namespace Tvl::Platform
