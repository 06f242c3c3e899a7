#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

// Whether the ports of the devices that went online are open, device by device: the online
// state that the status bar shows. A value, sent from the data handling to the main window.
class PortOpenState
{
public:
    enum class Port
    {
        Pending,
        Open,
        Failed
    };
    struct Device
    {
        Device() = default;
        // A device whose port has not answered yet.
        Device(qint32 deviceId, const QString &deviceName)
            : id(deviceId)
            , name(deviceName)
        { }

        qint32 id = 0;
        QString name;
        Port port = Port::Pending;
        QString reason;
    };

    // Offline: no I/O runs.
    PortOpenState() = default;
    // I/O started on these devices' ports; every port pending.
    static PortOpenState started(const QVector<Device> &devices);

    bool isRunning() const { return m_running; }
    const QVector<Device> &devices() const { return m_devices; }
    // Every port has answered, open or not.
    bool isSettled() const;
    int failedCount() const;
    // True when it knew the device and its state changed.
    bool setOpen(qint32 deviceId);
    bool setFailed(qint32 deviceId, const QString &reason);
    // An open port whose link dropped fails as "disconnected" until it connects again. A port
    // that is pending or failed stays as it is: every port reports a disconnect as it opens
    // and closes.
    bool setDisconnected(qint32 deviceId);
    // "Device 'name': reason" of every failed port, in device order.
    QStringList failures() const;

    // "ONLINE" when every port has answered, "GOING ONLINE..." while any is pending or before
    // I/O runs; plain only when none failed, otherwise followed by how many of all failed.
    QString summaryText() const;
    // The summary and, with failed ports, which with why.
    QString onlineText() const;

private:
    Device *find(qint32 deviceId);

    bool m_running = false;
    QVector<Device> m_devices;
};

Q_DECLARE_METATYPE(PortOpenState)
