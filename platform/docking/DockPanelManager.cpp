#include "platform/docking/DockPanelManager.h"

#include "platform/docking/DockWidgetPanel.h"

#include <qtadvanceddocking/DockAreaWidget.h>
#include <qtadvanceddocking/DockManager.h>
#include <qtadvanceddocking/DockSplitter.h>

#include <QAction>
#include <QWidgetAction>
#include <QLayout>
#include <QMainWindow>
#include <QSignalBlocker>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolBar>
#include <QToolButton>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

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

const QLatin1String layoutElement("TvlDockLayout");
const QLatin1String autoHiddenElement("AutoHidden");
const QLatin1String kitElement("Kit");

Qt::ToolBarArea toolBarAreaOf(int side)
{
    switch (side) {
    case DockPanelManager::Right:
        return Qt::RightToolBarArea;
    case DockPanelManager::Top:
        return Qt::TopToolBarArea;
    case DockPanelManager::Bottom:
        return Qt::BottomToolBarArea;
    default:
        return Qt::LeftToolBarArea;
    }
}

// The tab of an auto-hidden panel; at the left and right its text runs downwards.
class SideTab : public QToolButton
{
public:
    explicit SideTab(bool vertical)
        : m_vertical(vertical)
    {
        setCheckable(true);
        setAutoRaise(true);
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }

    QSize sizeHint() const override
    {
        const QSize size = QToolButton::sizeHint();
        return m_vertical ? size.transposed() : size;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        // Its one entry is for the context menu: no drop-down arrow.
        option.features &= ~QStyleOptionToolButton::HasMenu;
        if (m_vertical) {
            // Drawn lying on its side: a quarter turn clockwise.
            painter.rotate(90);
            painter.translate(0, -width());
            option.rect = QRect(0, 0, height(), width());
        }
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
    }

private:
    bool m_vertical;
};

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
    if (!window)
        return;
    for (int side : { Left, Right, Top, Bottom }) {
        auto *bar = new QToolBar(window);
        bar->setObjectName(QStringLiteral("AutoHideBar%1").arg(side));
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setIconSize(QSize(16, 16));
        bar->toggleViewAction()->setVisible(false);
        window->addToolBar(toolBarAreaOf(side), bar);
        bar->hide();
        m_sideBars.insert(side, bar);
    }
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
    connect(panel, &DockWidgetPanel::autoHiddenChanged, this, [this, panel] { updateSideTab(panel); });
    connect(panel, &DockWidgetPanel::autoHideSideChanged, this, [this, panel] {
        removeSideTab(panel);
        updateSideTab(panel);
    });
    connect(panel, &ads::CDockWidget::viewToggled, this, [this, panel](bool open) {
        if (QAbstractButton *tab = sideTab(panel)) {
            const QSignalBlocker blocker(tab);
            tab->setChecked(open);
        }
    });
    connect(panel, &ads::CDockWidget::titleChanged, this, [this, panel](const QString &title) {
        if (QAbstractButton *tab = sideTab(panel)) {
            tab->setText(title);
            tab->setToolTip(title);
        }
    });
    connect(panel, &QObject::destroyed, this, [this, panel] { removeSideTab(panel); });
    updateSideTab(panel);
}

QAbstractButton *DockPanelManager::sideTab(const DockWidgetPanel *panel) const
{
    const QPointer<QAction> action = m_sideTabs.value(panel);
    auto *widgetAction = qobject_cast<QWidgetAction *>(action.data());
    return widgetAction ? qobject_cast<QAbstractButton *>(widgetAction->defaultWidget()) : nullptr;
}

QToolBar *DockPanelManager::sideBar(int side) const
{
    return m_sideBars.value(side, nullptr);
}

void DockPanelManager::updateSideTab(DockWidgetPanel *panel)
{
    if (!panel->isAutoHidden()) {
        removeSideTab(panel);
        return;
    }
    if (m_sideTabs.value(panel))
        return;
    const int side = m_sideBars.contains(panel->autoHideSide()) ? panel->autoHideSide() : int(Left);
    QToolBar *bar = sideBar(side);
    if (!bar)
        return;
    auto *tab = new SideTab(side == Left || side == Right);
    tab->setObjectName(QStringLiteral("SideTab_") + panel->objectName());
    tab->setText(panel->caption());
    tab->setToolTip(panel->caption());
    tab->setIcon(panel->icon());
    tab->setChecked(!panel->isClosed());
    connect(tab, &QToolButton::clicked, this,
        [this, panel](bool checked) { showFromSideTab(panel, checked); });
    // Pinned again, the panel stays where it was shown.
    auto *dock = new QAction(tr("Dock"), tab);
    connect(dock, &QAction::triggered, panel, [panel] { panel->setAutoHidden(false); });
    tab->addAction(dock);
    tab->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_sideTabs.insert(panel, bar->addWidget(tab));
    updateSideBarVisibility();
}

void DockPanelManager::removeSideTab(DockWidgetPanel *panel)
{
    // The tool bar's action owns the tab.
    if (QPointer<QAction> action = m_sideTabs.take(panel))
        delete action.data();
    updateSideBarVisibility();
}

void DockPanelManager::showFromSideTab(DockWidgetPanel *panel, bool show)
{
    if (!m_kit)
        return;
    if (!show) {
        panel->toggleView(false);
        return;
    }
    // A panel taken out of the kit comes back at its side.
    if (!panel->dockManager())
        m_kit->addDockWidget(ads::DockWidgetArea(panel->autoHideSide()), panel);
    panel->toggleView(true);
    panel->raise();
}

void DockPanelManager::updateSideBarVisibility()
{
    for (QToolBar *bar : qAsConst(m_sideBars))
        bar->setVisible(!bar->actions().isEmpty());
}

void DockPanelManager::insertPanel(
    DockWidgetPanel *panel, int area, DockWidgetPanel *relativeTo, const QSize &size)
{
    if (!m_kit || !panel)
        return;
    watch(panel);
    if (m_sideBars.contains(area))
        panel->setAutoHideSide(area);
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
    removeSideTab(panel);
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
    if (!m_kit)
        return QString();
    // The kit keeps an auto-hidden panel as a closed one; which they are, and where their
    // tabs sit, goes beside its layout.
    QString text;
    QXmlStreamWriter writer(&text);
    writer.writeStartDocument();
    writer.writeStartElement(layoutElement);
    writer.writeAttribute(QStringLiteral("Version"), QStringLiteral("1"));
    const QMap<QString, ads::CDockWidget *> panels = m_kit->dockWidgetsMap();
    for (ads::CDockWidget *kitPanel : panels) {
        const auto *panel = dynamic_cast<const DockWidgetPanel *>(kitPanel);
        if (!panel || !panel->isAutoHidden())
            continue;
        writer.writeEmptyElement(autoHiddenElement);
        writer.writeAttribute(QStringLiteral("Panel"), panel->objectName());
        writer.writeAttribute(QStringLiteral("Side"), QString::number(panel->autoHideSide()));
    }
    writer.writeStartElement(kitElement);
    writer.writeCDATA(QString::fromLatin1(m_kit->saveState()));
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return text;
}

bool DockPanelManager::restoreStateText(const QString &text)
{
    if (!m_kit)
        return false;
    // A text of the kit alone (an older layout) goes to it as it is.
    QByteArray kitState = text.toLatin1();
    QHash<QString, int> autoHidden;
    QXmlStreamReader reader(text);
    if (reader.readNextStartElement() && reader.name() == layoutElement) {
        kitState.clear();
        while (reader.readNextStartElement()) {
            if (reader.name() == autoHiddenElement) {
                const QXmlStreamAttributes attributes = reader.attributes();
                const int side = attributes.value(QStringLiteral("Side")).toInt();
                autoHidden.insert(attributes.value(QStringLiteral("Panel")).toString(),
                    m_sideBars.contains(side) ? side : int(Left));
                reader.skipCurrentElement();
            } else if (reader.name() == kitElement) {
                kitState = reader.readElementText().toLatin1();
            } else {
                reader.skipCurrentElement();
            }
        }
        if (reader.hasError() || kitState.isEmpty())
            return false;
    }
    if (!m_kit->restoreState(kitState))
        return false;
    const QMap<QString, ads::CDockWidget *> panels = m_kit->dockWidgetsMap();
    for (ads::CDockWidget *kitPanel : panels) {
        auto *panel = dynamic_cast<DockWidgetPanel *>(kitPanel);
        if (!panel)
            continue;
        const auto found = autoHidden.constFind(panel->objectName());
        if (found != autoHidden.constEnd()) {
            panel->setAutoHideSide(found.value());
            panel->setAutoHidden(true);
        }
        // Shown from its tab when the layout was kept, folded away now.
        if (panel->isAutoHidden() && !panel->isClosed())
            panel->toggleView(false);
    }
    return true;
}

} // namespace Tvl::Platform
