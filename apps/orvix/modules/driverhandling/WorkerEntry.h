#pragma once

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QtGlobal>

namespace Tvl::OrvixShared {
class OnlineWidget;
}

// One running driver worker of a device, with what the main window shows of it.
struct WorkerEntry
{
    qint32 deviceId = 0;
    QString deviceName;
    QString driverName;
    // Null when the driver has no online widget, or once it has been deleted.
    QPointer<Tvl::OrvixShared::OnlineWidget> onlineWidget;
    // Deletes itself when it has finished.
    QPointer<QThread> workerThread;
    QIcon driverIcon;
};
