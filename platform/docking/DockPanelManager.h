#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

class QMainWindow;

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

    // The kit fills the window.
    explicit DockPanelManager(QMainWindow *window);
    ~DockPanelManager() override;

    // An invalid size keeps the kit's own.
    void insertPanel(DockWidgetPanel *panel, int area, DockWidgetPanel *relativeTo = nullptr,
        const QSize &size = QSize());
    void removePanel(DockWidgetPanel *panel);
    // Closed in the kit: out of every area.
    bool isClosed(const DockWidgetPanel *panel) const;
    DockWidgetPanel *activePanel() const;

    QString saveStateText() const;
    // False for a text the kit does not take.
    bool restoreStateText(const QString &text);

    QWidget *widget() const;

signals:
    // The user asked to close the panel; nothing is closed yet.
    void aboutToClose(Tvl::Platform::DockWidgetPanel *panel);
    void panelActivated(Tvl::Platform::DockWidgetPanel *panel);

private:
    void watch(DockWidgetPanel *panel);

    QPointer<ads::CDockManager> m_kit;
};

} // namespace Tvl::Platform
