#pragma once

#include "platform/docking/DockWidgetPanel.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

namespace Display {

class OrvixWidgetBase;

// "Panel_12" gives 12; anything else 0.
int panelNumberOf(const QString &objectName);

// A docking panel hosting one display, or one device's online widget (type 1000).
class OXDockPanel : public Tvl::Platform::DockWidgetPanel
{
    Q_OBJECT

public:
    // Creates the display of that type.
    OXDockPanel(int type, const QString &title, int panelNumber, const QVariantMap &windowState,
        QWidget *parent = nullptr);
    // Hosts the given widget (a device's online widget, which outlives the panel).
    OXDockPanel(int type, const QString &title, int panelNumber, QWidget *widget,
        const QVariantMap &windowState, QWidget *parent = nullptr);
    ~OXDockPanel() override;

    void setTitle(const QString &title);
    const QString &title() const { return m_title; }
    int type() const { return m_type; }
    int panelNumber() const { return m_panelNumber; }

    OrvixWidgetBase *display() const;
    QWidget *deviceWidget() const;
    // A device panel shows the new widget in place of the old one, which it lets go.
    void setDeviceWidget(QWidget *widget);

    void setLocked(bool readOnly, bool titleBarsShown);
    void setDisplayUpdateRate(int rate, double globalRate);
    // 1 floating, 2 docked, 3 folded away.
    int dockStateCode() const;
    QVariantMap displaySettings() const;
    QVariantMap windowState() const;

private:
    void initPanel(QWidget *widget, const QString &title, const QVariantMap &windowState);
    void applyCaption();

    int m_type;
    int m_panelNumber;
    QString m_title;
    QPointer<QWidget> m_hosted;
    // A device widget sits in a frame of the panel's own, so that the kit never holds a
    // widget that its driver may delete.
    QWidget *m_deviceFrame = nullptr;
};

} // namespace Display
