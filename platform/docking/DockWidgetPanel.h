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

    // Closed in the kit and kept aside, to be shown again from the side.
    bool isAutoHidden() const { return m_autoHidden; }
    void setAutoHidden(bool hidden);
    bool isPanelFloating() const;

private:
    int m_features = AllFeatures;
    bool m_autoHidden = false;
};

} // namespace Tvl::Platform
