#include "modules/clock/NtpReplyCheck.h"

#include "modules/clock/NtpReply.h"

namespace {

constexpr int ModeServer = 4;
constexpr int ModeBroadcast = 5;
constexpr int LeapAlarm = 3;
constexpr int HighestVersion = 4;
constexpr int HighestStratum = 15;

} // namespace

NtpReplyFault ntpReplyFault(const NtpReply &reply, const NtpTimestamp &requestTransmit)
{
    if (reply.mode() != ModeServer && reply.mode() != ModeBroadcast)
        return NtpReplyFault::Mode;
    if (reply.versionNumber() < 1 || reply.versionNumber() > HighestVersion)
        return NtpReplyFault::Version;
    if (reply.stratum() == 0)
        return NtpReplyFault::KissOfDeath;
    if (reply.stratum() > HighestStratum)
        return NtpReplyFault::Stratum;
    if (reply.leapIndicator() == LeapAlarm)
        return NtpReplyFault::Unsynchronised;
    if (reply.transmitTimestamp().isZero())
        return NtpReplyFault::NoTransmitTime;
    if (requestTransmit.isZero() || reply.originateTimestamp() != requestTransmit)
        return NtpReplyFault::NotOurRequest;
    return NtpReplyFault::None;
}

const char *ntpReplyFaultText(NtpReplyFault fault)
{
    switch (fault) {
    case NtpReplyFault::None:
        return "accepted";
    case NtpReplyFault::Mode:
        return "not a server reply";
    case NtpReplyFault::Version:
        return "unknown version";
    case NtpReplyFault::KissOfDeath:
        return "kiss-o'-death";
    case NtpReplyFault::Stratum:
        return "invalid stratum";
    case NtpReplyFault::Unsynchronised:
        return "server not synchronised";
    case NtpReplyFault::NoTransmitTime:
        return "no transmit time";
    case NtpReplyFault::NotOurRequest:
        return "does not answer a request of ours";
    }
    return "unknown";
}
