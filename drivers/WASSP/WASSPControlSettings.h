#pragma once

#include <QByteArray>
#include <QVariantMap>

// The DRX operating parameters that the port control, the worker and the
// online widget trade as settings maps, and their PING_REQ and PRO_OPTN
// messages. A valid bit says which fields carry a value.
class WASSPControlSettings
{
public:
    enum eValid : quint32
    {
        ValidPinging = 0x01,
        ValidRange = 0x02,
        ValidAutoRange = 0x04,
        ValidPowerMode = 0x08,
        ValidPowerLevel = 0x10,
        ValidTrackingFilter = 0x20,
        ValidManualSS = 0x40,
        ValidSoundSpeed = 0x80,
        ValidAll = 0xFF
    };

    static constexpr qint32 TrackingOff = 0;
    static constexpr qint32 TrackingLow = 0x1E000001;
    static constexpr qint32 TrackingMedium = 0x14000001;
    static constexpr qint32 TrackingHigh = 0x0A000002;

    static constexpr int PingRequestBytes = 96;
    static constexpr int ProcessingRequestBytes = 128;

    WASSPControlSettings();
    // Defaults, then what the map holds.
    explicit WASSPControlSettings(const QVariantMap &map);
    virtual ~WASSPControlSettings();
    WASSPControlSettings(const WASSPControlSettings &) = default;
    WASSPControlSettings &operator=(const WASSPControlSettings &) = default;

    void markAllValid() { validFlags = ValidAll; }
    // The fields whose valid bit is set in other; the flags stay.
    void copyValidFields(const WASSPControlSettings &other);
    bool pingGroupDiffers(const WASSPControlSettings &other) const;
    bool processingGroupDiffers(const WASSPControlSettings &other) const;

    QVariantMap toMap() const;
    // False, with nothing changed, when the map holds no "Pinging".
    bool fromMap(const QVariantMap &map);

    QByteArray pingSetRequest() const;
    QByteArray processingSetRequest() const;
    static QByteArray pingQuery();
    static QByteArray processingQuery();
    // The fields a DRX reply reports, valid bits set for them; defaults with
    // no valid bit when the message is not a reply of that name.
    static WASSPControlSettings fromPingReply(const QByteArray &message);
    static WASSPControlSettings fromProcessingReply(const QByteArray &message);

    quint32 validFlags = 0;
    bool pinging = true;
    double range = 50.0;
    bool autoRange = true;
    qint32 powerLevel = 100;
    bool useManualSS = false;
    double soundSpeed = 1500.0;
    qint32 powerMode = 2;
    qint32 trackingFilter = TrackingMedium;
};
