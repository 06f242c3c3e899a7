#include "display/OXDockPanel.h"

#include "display/DisplayTypes.h"
#include "displaybase/OrvixWidgetBase.h"
#include "util/widgets/WidgetLayout.h"

#include <QDebug>
#include <QVBoxLayout>

namespace Display {

int panelNumberOf(const QString &objectName)
{
    QString rest = objectName;
    rest.remove(QStringLiteral("Panel_"));
    bool ok = false;
    const int number = rest.toInt(&ok, 10);
    return ok ? number : 0;
}

OXDockPanel::OXDockPanel(int type, const QString &title, int panelNumber,
    const QVariantMap &windowState, QWidget *parent)
    : Tvl::Platform::DockWidgetPanel(title, parent)
    , m_type(type)
    , m_panelNumber(panelNumber)
{
    initPanel(createDisplayWidget(type), title, windowState);
}

OXDockPanel::OXDockPanel(int type, const QString &title, int panelNumber, QWidget *widget,
    const QVariantMap &windowState, QWidget *parent)
    : Tvl::Platform::DockWidgetPanel(title, parent)
    , m_type(type)
    , m_panelNumber(panelNumber)
{
    initPanel(widget, title, windowState);
}

OXDockPanel::~OXDockPanel()
{
    // A device's widget belongs to its driver side and outlives the panel.
    setDeviceWidget(nullptr);
    qDebug().noquote() << "Dock Panel" << m_title << "is Destroyed!";
}

void OXDockPanel::initPanel(QWidget *widget, const QString &title, const QVariantMap &windowState)
{
    setAccessibleDescription(displayTypeTitle(m_type));
    setFocusPolicy(Qt::ClickFocus);
    // The kit names the panel after its title; the program finds it by number.
    setObjectName(QStringLiteral("Panel_") + QString::number(m_panelNumber));
    if (m_type == DeviceDisplayType) {
        m_deviceFrame = new QWidget;
        auto *layout = new QVBoxLayout(m_deviceFrame);
        layout->setContentsMargins(0, 0, 0, 0);
        setPanelWidget(m_deviceFrame);
        setDeviceWidget(widget);
    } else if (widget) {
        m_hosted = widget;
        widget->setFocusPolicy(Qt::ClickFocus);
        setPanelWidget(widget);
    }
    m_title = title;
    applyCaption();
    QIcon icon = widget ? widget->windowIcon() : QIcon();
    if (m_type == DeviceDisplayType && (icon.isNull() || icon.availableSizes().isEmpty()))
        icon = QIcon(QStringLiteral(":/Orvix/Resources/DisplayDevice.png"));
    setIcon(icon);
    if (!windowState.isEmpty() && isDisplayType(m_type) && display())
        Tvl::AppUtil::WidgetLayout(display()).fromVariantMap(windowState);
}

void OXDockPanel::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    applyCaption();
}

void OXDockPanel::applyCaption()
{
    if (m_type == DeviceDisplayType)
        setCaption(m_title + tr(" - Device"));
    else
        setCaption(m_title + QStringLiteral(" - ") + displayTypeName(m_type));
}

OrvixWidgetBase *OXDockPanel::display() const
{
    return isDisplayType(m_type) ? qobject_cast<OrvixWidgetBase *>(m_hosted.data()) : nullptr;
}

QWidget *OXDockPanel::deviceWidget() const
{
    return m_type == DeviceDisplayType ? m_hosted.data() : nullptr;
}

void OXDockPanel::setDeviceWidget(QWidget *widget)
{
    if (!m_deviceFrame || widget == m_hosted)
        return;
    if (m_hosted) {
        m_hosted->hide();
        m_hosted->setParent(nullptr);
    }
    m_hosted = widget;
    if (widget) {
        widget->setFocusPolicy(Qt::ClickFocus);
        m_deviceFrame->layout()->addWidget(widget);
        widget->show();
    }
}

void OXDockPanel::setLocked(bool readOnly, bool titleBarsShown)
{
    int features = panelFeatures();
    if (titleBarsShown)
        features &= ~NoTitleBar;
    else
        features |= NoTitleBar;
    if (readOnly)
        features &= ~AllFeatures;
    else
        features |= AllFeatures;
    setPanelFeatures(features);
}

void OXDockPanel::setDisplayUpdateRate(int rate, double globalRate)
{
    if (OrvixWidgetBase *d = display())
        d->setUpdateRate(rate > 0 ? double(rate) : globalRate);
}

int OXDockPanel::dockStateCode() const
{
    if (isPanelFloating())
        return 1;
    if (isAutoHidden())
        return 3;
    return 2;
}

QVariantMap OXDockPanel::displaySettings() const
{
    const OrvixWidgetBase *d = display();
    return d ? d->getSettings() : QVariantMap();
}

QVariantMap OXDockPanel::windowState() const
{
    OrvixWidgetBase *d = display();
    return d ? Tvl::AppUtil::WidgetLayout(d).toVariantMap() : QVariantMap();
}

} // namespace Display
