#pragma once

#include <QtGlobal>

namespace Tvl::Decode {

// Reads OXTS NCOM (72 bytes, sync 0xE7) or Coda Octopus MCOM (84 bytes, sync 0xE8)
// navigation packets. The status channel cycles through the GPS minute, accuracies, the
// UTC offset and the delayed-heave latency; what it delivered is kept across packets and
// gives each packet its full UTC time.
class NcomParser
{
public:
    explicit NcomParser(bool isNcom);

    bool isNcom() const { return m_isNcom; }
    qint32 packetLength() const;
    // Forgets what the status channel delivered; with leapSecondsUnknown the GPS-UTC offset
    // is 0 until channel 16 reports it.
    void reset(bool leapSecondsUnknown);
    // Time within the GPS minute of the last packet.
    double secondsInMinute() const { return m_secondsInMinute; }
    // True when the packet is valid; the members are then updated. Invalid packets change
    // nothing.
    bool parsePacket(const char *bytes, qint64 size, double packetTime);

    double heading = 0.0;
    double pitch = 0.0;
    double roll = 0.0;
    double heave = 0.0;
    double delayedHeave = 0.0;
    double latitude = 0.0;
    double longitude = 0.0;
    double altitude = 0.0;
    double utcTime = 0.0;
    bool positionAccuracyValid = false;
    double northAccuracy = 0.0;
    double eastAccuracy = 0.0;
    double downAccuracy = 0.0;
    bool attitudeAccuracyValid = false;
    double pitchAccuracy = 0.0;
    double rollAccuracy = 0.0;
    double headingAccuracy = 0.0;
    qint32 positionMode = 0;
    qint32 navigationStatus = 0;
    double delayedHeaveLatency = 0.0;
    bool delayedHeaveReceived = false;
    bool delayedHeaveValid = false;
    qint32 gpsMinutes = 0;
    qint32 utcOffset = -18;

private:
    bool checksumsOk(const quint8 *bytes) const;
    void decodeStatusChannel(quint8 channel, const char *data);
    double packetTimeFor(double packetTime) const;

    bool m_isNcom;
    double m_secondsInMinute = 0.0;
    double m_previousSecondsInMinute = 0.0;
    qint32 m_previousGpsMinutes = 0;
};

} // namespace Tvl::Decode
