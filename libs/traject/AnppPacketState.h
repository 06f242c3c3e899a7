#pragma once

#include <QtGlobal>

namespace Tvl::Traject {

// What the packets of one ANPP output cycle delivered. The device sends a cycle's packets in
// rising id order, so a lower id after a system state closes the cycle.
class AnppPacketState
{
public:
    static constexpr int headerSize = 5;
    static constexpr quint8 idSystemState = 20;
    static constexpr quint8 idUnixTime = 21;
    static constexpr quint8 idEulerDeviation = 26;
    static constexpr quint8 idRawSensors = 28;
    static constexpr quint8 idHeave = 58;

    // CRC-16/CCITT-FALSE of the packet data.
    static quint16 crc(const quint8 *data, qint64 length);
    // Header plus data length, or 0 when fewer than the header's bytes remain.
    static qint64 packetLength(const quint8 *at, qint64 remaining);
    // The whole packet lies in the bytes and its stored CRC matches its data.
    static bool isValid(const quint8 *at, qint64 remaining);

    void clear();
    bool closesCycle(quint8 packetId) const;
    // Seconds since 1970 of the system state.
    double cycleTime() const;
    // The packet's data must lie in the buffer.
    void decode(const quint8 *packet);

    quint8 lastPacketId = 0;
    bool systemStateSeen = false;
    bool unixTimeSeen = false;
    quint16 systemStatus = 0;
    quint16 filterStatus = 0;
    quint32 unixSeconds = 0;
    quint32 microseconds = 0;
    double latitude = 0.0; // radians
    double longitude = 0.0;
    double height = 0.0;
    float roll = 0.0f; // radians
    float pitch = 0.0f;
    float heading = 0.0f;
    float latitudeDeviation = 0.0f;
    float longitudeDeviation = 0.0f;
    float heightDeviation = 0.0f;
    quint32 timeSeconds = 0; // of the Unix time packet
    quint32 timeMicroseconds = 0;
    float rollDeviation = 0.0f;
    float pitchDeviation = 0.0f;
    float headingDeviation = 0.0f;
    float heave[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
};

} // namespace Tvl::Traject
