#pragma once

#include <QByteArray>

// The transport payload of one captured frame: the link header of the capture's link type,
// the IP header by its own length and the UDP or TCP header are dropped exactly. Empty for
// frames that carry no UDP or TCP payload, or that the reader does not know.
class CapturePayload
{
public:
    static constexpr quint32 linkNull = 0;
    static constexpr quint32 linkEthernet = 1;
    static constexpr quint32 linkRaw = 101;
    static constexpr quint32 linkLinuxCooked = 113;

    static QByteArray extract(quint32 linkType, const QByteArray &frame);

private:
    static QByteArray fromIp(const QByteArray &frame, int offset);
    static QByteArray fromTransport(const QByteArray &frame, int offset, int end, int protocol);
};
