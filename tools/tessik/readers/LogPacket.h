#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One packet of a log file to send: the port tab it goes to (0 when the format has no
// ports), its time tag (0 without one) and its exact bytes.
struct LogPacket
{
    qint32 portId = 0;
    double time = 0.0;
    QByteArray bytes;

    void clear()
    {
        portId = 0;
        bytes.clear();
    }
};

// A port recorded in a log file.
struct RecordedPort
{
    QString ip = QStringLiteral("127.0.0.1");
    qint32 portNumber = 2000;
    qint32 connectionType = 0; // the device port record's bit values; 0 unknown
    QString name;
    qint32 portId = 0;
};

struct LogFileInfo
{
    bool opened = false;
    bool hasTimeTags = false;
    QList<RecordedPort> recordedPorts;
};
