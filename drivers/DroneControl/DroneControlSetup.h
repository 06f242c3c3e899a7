#pragma once

#include <QString>
#include <QVariantMap>
#include <QtGlobal>

// The drone control device's driver settings: the protocol and the pause after each message.
class DroneControlSetup
{
public:
    static constexpr qint32 ProtocolNmeaWpl = 1;
    static constexpr qint32 ProtocolMavLink = 2;
    static constexpr qint32 ProtocolMoos = 3;

    DroneControlSetup() = default;
    DroneControlSetup(const DroneControlSetup &) = default;
    DroneControlSetup &operator=(const DroneControlSetup &) = default;
    virtual ~DroneControlSetup();

    QVariantMap toMap() const;
    // Resets first; false, with the defaults, without "Protocol".
    bool fromMap(const QVariantMap &map);

    bool operator==(const DroneControlSetup &other) const;
    bool operator!=(const DroneControlSetup &other) const { return !(*this == other); }

    // "???" for a number without a protocol.
    static QString protocolName(qint32 protocol);

    qint32 Protocol = ProtocolMavLink;
    bool UseSendInterval = false;
    // Milliseconds.
    qint32 SendInterval = 100;
};
