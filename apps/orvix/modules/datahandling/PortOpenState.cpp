#include "modules/datahandling/PortOpenState.h"

#include <QStringList>

#include <algorithm>

PortOpenState PortOpenState::started(const QVector<Device> &devices)
{
    PortOpenState state;
    state.m_running = true;
    state.m_devices = devices;
    for (Device &device : state.m_devices) {
        device.port = Port::Pending;
        device.reason.clear();
    }
    return state;
}

bool PortOpenState::isSettled() const
{
    return m_running && std::none_of(m_devices.begin(), m_devices.end(), [](const Device &device) {
        return device.port == Port::Pending;
    });
}

int PortOpenState::failedCount() const
{
    return int(std::count_if(m_devices.begin(), m_devices.end(),
        [](const Device &device) { return device.port == Port::Failed; }));
}

bool PortOpenState::setOpen(qint32 deviceId)
{
    Device *device = find(deviceId);
    if (!device || device->port == Port::Open)
        return false;
    device->port = Port::Open;
    device->reason.clear();
    return true;
}

bool PortOpenState::setFailed(qint32 deviceId, const QString &reason)
{
    Device *device = find(deviceId);
    if (!device || (device->port == Port::Failed && device->reason == reason))
        return false;
    device->port = Port::Failed;
    device->reason = reason;
    return true;
}

bool PortOpenState::setDisconnected(qint32 deviceId)
{
    const Device *device = find(deviceId);
    if (!device || device->port != Port::Open)
        return false;
    return setFailed(deviceId, QStringLiteral("disconnected"));
}

QStringList PortOpenState::failures() const
{
    QStringList lines;
    for (const Device &device : m_devices)
        if (device.port == Port::Failed)
            lines << QStringLiteral("Device '%1': %2").arg(device.name, device.reason);
    return lines;
}

QString PortOpenState::summaryText() const
{
    const QString state
        = isSettled() ? QStringLiteral("ONLINE") : QStringLiteral("GOING ONLINE...");
    const int failed = failedCount();
    if (failed == 0)
        return state;
    return QStringLiteral("%1, %2 of %3 devices failed")
        .arg(state)
        .arg(failed)
        .arg(m_devices.size());
}

QString PortOpenState::onlineText() const
{
    if (failedCount() == 0)
        return summaryText();
    return summaryText() + QStringLiteral(": ") + failures().join(QStringLiteral("; "));
}

PortOpenState::Device *PortOpenState::find(qint32 deviceId)
{
    const auto found = std::find_if(m_devices.begin(), m_devices.end(),
        [deviceId](const Device &device) { return device.id == deviceId; });
    return found == m_devices.end() ? nullptr : &*found;
}
