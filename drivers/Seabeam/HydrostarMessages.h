#pragma once

#include <QByteArray>
#include <QtGlobal>

// The frames this system sends to Hydrostar to register and subscribe.
class HydrostarMessages
{
public:
    // Announces the data port (listed port + 1) and the client's name.
    static QByteArray registration(qint32 listedPort, quint32 localAddress);
    // Answers the first reply with the listed port itself.
    static QByteArray followUp(quint32 messageNumber, qint32 listedPort, quint32 localAddress);
    // Asks for the nine data ids on the data port.
    static QByteArray subscription(quint32 localAddress);
};
