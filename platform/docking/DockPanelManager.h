#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

class QAbstractButton;
class QAction;
class QMainWindow;
class QToolBar;

namespace ads {
class CDockManager;
class CDockWidget;
}

namespace Tvl::Platform {

class DockWidgetPanel;

// The docking kit inside one main window: inserts and removes panels, keeps the layout as
// plain XML text and reports close requests and the active panel.
class DockPanelManager : public QObject
{
    Q_OBJECT

public:
    // Area codes of the kit.
    enum Area : int
    {
        Left = 1,
        Right = 2,
        Top = 4,
        Bottom = 8
    };

    // The kit fills the window; bars at its sides hold the tabs of auto-hidden panels.
    explicit DockPanelManager(QMainWindow *window);
    ~DockPanelManager() override;

    // An invalid size keeps the kit's own. The area is the side of the panel's tab once it
    // is auto-hidden.
    void insertPanel(DockWidgetPanel *panel, int area, DockWidgetPanel *relativeTo = nullptr,
        const QSize &size = QSize());
    void removePanel(DockWidgetPanel *panel);
    // Closed in the kit: out of every area.
    bool isClosed(const DockWidgetPanel *panel) const;
    DockWidgetPanel *activePanel() const;

    // The kit's layout with the auto-hidden panels and the sides of their tabs. Auto-hidden
    // panels come back folded away.
    QString saveStateText() const;
    // False for a text the kit does not take.
    bool restoreStateText(const QString &text);

    QWidget *widget() const;
    // The tab of an auto-hidden panel; null for any other. Clicking it shows the panel,
    // clicking again folds it away.
    QAbstractButton *sideTab(const DockWidgetPanel *panel) const;
    // The bar of one side (an area code), hidden while it holds no tab.
    QToolBar *sideBar(int side) const;

signals:
    // The user asked to close the panel; nothing is closed yet.
    void aboutToClose(Tvl::Platform::DockWidgetPanel *panel);
    void panelActivated(Tvl::Platform::DockWidgetPanel *panel);

private:
    void watch(DockWidgetPanel *panel);
    // A tab for an auto-hidden panel on its side, none for any other.
    void updateSideTab(DockWidgetPanel *panel);
    void removeSideTab(DockWidgetPanel *panel);
    void showFromSideTab(DockWidgetPanel *panel, bool show);
    void updateSideBarVisibility();

    QPointer<ads::CDockManager> m_kit;
    QHash<int, QToolBar *> m_sideBars;
    // The tool bar's action carrying each tab; deleting it deletes the tab.
    QHash<const DockWidgetPanel *, QPointer<QAction>> m_sideTabs;
};

} // namespace Tvl::Platform
