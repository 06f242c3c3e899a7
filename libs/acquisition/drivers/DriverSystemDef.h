#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace Tvl::OrvixShared {

// One sensor system that a device of a driver can feed, as the driver declares it
// for given driver settings.
struct DriverSystemDef
{
    // A source within the system that the user may pick.
    struct Channel
    {
        qint32 id = 0;
        QString name;
    };

    // An observation that an auxiliary or single-beam system offers.
    struct Observation
    {
        QString name;
        qint32 slotId = 0;
        qint32 obsType = 0;
        qint32 unitCode = 0;
    };

    enum ChannelMode : qint32
    {
        NoChannels = 0,
        OneChannel = 1,
        SeveralChannels = 2
    };

    QList<Channel> channels;
    // Kind number of the sensor system: 1 position, 2 motion, 3 auxiliary,
    // 4 multibeam, 5 single beam, 6 time, 7 USBL, 8 laser, 9 targets.
    qint32 systemKind = 0;
    QList<Observation> observations;
    // The first definition so marked gives the driver's category.
    bool primary = false;
    QString name;
    qint32 channelMode = NoChannels;
    // Read per system kind when the host creates the system.
    quint64 flags = 0;

    // Mode 1 for one chosen channel, else 2; the channels become the ids in order,
    // each named by the name at its position, or by the id where names run out.
    void setChannels(bool oneChannel, const QList<qint32> &ids, const QStringList &names);
};

} // namespace Tvl::OrvixShared
