#pragma once

#include <qtadvanceddocking/DockWidget.h>

#include <QString>

namespace Tvl::Platform {

// One panel of the docking kit hosting one widget. Features are given in the program's own
// bits and mapped onto the kit's; auto-hiding is a flag of the panel (the kit has none).
class DockWidgetPanel : public ads::CDockWidget
{
    Q_OBJECT

public:
    enum Feature : int
    {
        Closable = 0x01,
        Movable = 0x02,
        Floatable = 0x04,
        NoTitleBar = 0x08,
        AutoHidable = 0x10,
        Focusable = 0x20,
        AllFeatures = 0x37
    };

    explicit DockWidgetPanel(const QString &title, QWidget *parent = nullptr);
    ~DockWidgetPanel() override;

    int panelFeatures() const { return m_features; }
    void setPanelFeatures(int features);

    void setPanelWidget(QWidget *widget);
    void setCaption(const QString &caption);
    QString caption() const;

    // Closed in the kit and kept aside: a tab at its side of the window shows it and
    // folds it away again (the manager's side bars).
    bool isAutoHidden() const { return m_autoHidden; }
    void setAutoHidden(bool hidden);
    // The side, an area code of the manager, whose bar holds the panel's tab.
    int autoHideSide() const { return m_autoHideSide; }
    void setAutoHideSide(int side);
    bool isPanelFloating() const;

signals:
    void autoHiddenChanged(bool hidden);
    void autoHideSideChanged(int side);

private:
    int m_features = AllFeatures;
    bool m_autoHidden = false;
    int m_autoHideSide = 1;
};

} // namespace Tvl::Platform
