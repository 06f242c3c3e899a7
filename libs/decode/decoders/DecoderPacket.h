#pragma once

#include <QString>
#include <QtGlobal>

namespace Tvl::SurveyConfig::Devices {

// One packet of a device's byte stream, as the packetizer cut it. The bytes are
// borrowed for the duration of one decode call.
struct DecoderPacket
{
    // Item id of the device record that produced the packet.
    qint32 deviceId = 0;
    // Seconds since 1970 UTC, from the process clock.
    double timeTag = 0.0;
    // Seconds since start-up at which the packet was received.
    double readTime = 0.0;
    const char *bytes = nullptr;
    qint32 byteCount = 0;

    // The bytes read as Latin-1; empty without bytes.
    QString text() const;
    // The same text into a buffer that a decoder keeps, so that its memory serves again
    // while no one else shares it.
    void readText(QString &text) const;
};

} // namespace Tvl::SurveyConfig::Devices
