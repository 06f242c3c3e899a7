// Feeds arbitrary datagrams to the time server's reply, as the clock handling reads it: the
// header fields, the client's checks and the clock offset. The first eight bytes of a long
// enough input are the transmit time of the request it answers.

#include "modules/clock/NtpReply.h"
#include "modules/clock/NtpReplyCheck.h"

#include <QByteArray>
#include <QDateTime>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *bytes = reinterpret_cast<const char *>(data);
    NtpTimestamp request;
    if (size >= 8) {
        request = NtpTimestamp::fromBytes(bytes);
        bytes += 8;
        size -= 8;
    }
    const QDateTime arrival = QDateTime::fromMSecsSinceEpoch(1676378096123LL, Qt::UTC);
    const NtpReply reply(QByteArray(bytes, int(size)), arrival);
    if (ntpReplyFault(reply, request) == NtpReplyFault::None)
        reply.localClockOffset();
    reply.leapIndicator();
    reply.versionNumber();
    reply.stratum();
    reply.receiveTimestamp().toDateTime();
    return 0;
}
