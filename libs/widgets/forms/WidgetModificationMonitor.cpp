#include "widgets/forms/WidgetModificationMonitor.h"

#include "widgets/combos/QCheckComboBox.h"
#include "widgets/slider/QSpanSlider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimeEdit>

namespace Tvl::Widgets {

namespace {

const char *const widgetProperty = "Widget";

template <typename T, typename Signal>
void connectAll(QWidget *container, WidgetModificationMonitor *monitor, Signal signal)
{
    for (T *control : container->findChildren<T *>())
        QObject::connect(control, signal, monitor, &WidgetModificationMonitor::OnWidgetModifiedSL);
}

} // namespace

WidgetModificationMonitor::WidgetModificationMonitor(QWidget *container, bool monitorButtons)
{
    m_delayTimer.setParent(this);
    m_delayTimer.setSingleShot(true);
    m_delayTimer.setInterval(1);
    connect(&m_delayTimer, &QTimer::timeout, this, &WidgetModificationMonitor::onDelayTimeout);
    if (container)
        addWidget(container, monitorButtons);
}

void WidgetModificationMonitor::addWidget(QWidget *container, bool monitorButtons)
{
    if (!container)
        return;
    m_monitoredWidgets.insert(container);
    connectControls(container, monitorButtons);
}

void WidgetModificationMonitor::connectControls(QWidget *container, bool monitorButtons)
{
    if (monitorButtons)
        connectAll<QPushButton>(container, this, &QPushButton::pressed);
    connectAll<QLineEdit>(container, this, &QLineEdit::textEdited);
    connectAll<QComboBox>(container, this, QOverload<int>::of(&QComboBox::currentIndexChanged));
    connectAll<QComboBox>(container, this, &QComboBox::editTextChanged);
    connectAll<QCheckComboBox>(container, this, &QCheckComboBox::checkedItemsChanged);
    connectAll<QCheckBox>(container, this, &QCheckBox::toggled);
    connectAll<QRadioButton>(container, this, &QRadioButton::clicked);
    connectAll<QSpinBox>(container, this, &QSpinBox::textChanged);
    connectAll<QDoubleSpinBox>(container, this, &QDoubleSpinBox::textChanged);
    connectAll<QGroupBox>(container, this, &QGroupBox::clicked);
    connectAll<QTimeEdit>(container, this, &QTimeEdit::dateTimeChanged);
    connectAll<QSlider>(container, this, &QSlider::valueChanged);
    connectAll<QSpanSlider>(container, this, &QSpanSlider::spanChanged);
    connectAll<QListWidget>(container, this, &QListWidget::itemChanged);
}

void WidgetModificationMonitor::addExcludedWidget(QWidget *widget)
{
    m_excludedObjects.insert(widget);
}

void WidgetModificationMonitor::setEnableWidget(QWidget *widget)
{
    m_enableWidget = widget;
}

void WidgetModificationMonitor::setSuspended(bool suspended)
{
    if (m_delayTimer.isActive())
        m_delayTimer.stop();
    m_suspended = suspended;
}

void WidgetModificationMonitor::notifyModified()
{
    if (m_enableWidget)
        m_enableWidget->setEnabled(true);
    emit OnWidgetModified(m_monitoredWidgets.empty() ? nullptr : *m_monitoredWidgets.begin());
}

void WidgetModificationMonitor::OnWidgetModifiedSL()
{
    if (m_suspended)
        return;
    QObject *control = sender();
    if (!control || m_excludedObjects.count(control) > 0)
        return;
    auto *widget = qobject_cast<QWidget *>(control);
    const bool focusOnly = qobject_cast<QSpinBox *>(control)
        || qobject_cast<QDoubleSpinBox *>(control) || qobject_cast<QCheckBox *>(control)
        || (qobject_cast<QComboBox *>(control) && !qobject_cast<QCheckComboBox *>(control));
    if (focusOnly && widget && !widget->hasFocus())
        return;
    if (m_enableWidget)
        m_enableWidget->setEnabled(true);
    if (delayMs <= 0) {
        emit OnWidgetModified(widget);
        return;
    }
    m_delayTimer.setProperty(widgetProperty, QVariant::fromValue(QPointer<QObject>(control)));
    m_delayTimer.start(delayMs);
}

void WidgetModificationMonitor::onDelayTimeout()
{
    if (m_suspended || delayMs == 0)
        return;
    const QPointer<QObject> control
        = m_delayTimer.property(widgetProperty).value<QPointer<QObject>>();
    emit OnWidgetModified(qobject_cast<QWidget *>(control.data()));
}

} // namespace Tvl::Widgets
