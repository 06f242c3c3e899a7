#pragma once

#include "modules/clock/NtpTimestamp.h"

class NtpReply;

// Why a server reply must not be used to set the clock; None when it may.
enum class NtpReplyFault
{
    None,
    // Not a server (4) or broadcast (5) packet.
    Mode,
    // No NTP version the request could have been answered with.
    Version,
    // Stratum 0: the server refuses service (kiss-o'-death).
    KissOfDeath,
    // Stratum beyond 15.
    Stratum,
    // Leap indicator 3: the server's own clock is not synchronised.
    Unsynchronised,
    NoTransmitTime,
    // The originate timestamp is not the transmit timestamp of the request.
    NotOurRequest
};

// The client-side checks of a unicast SNTP exchange; requestTransmit is the
// transmit timestamp of the request the reply should answer (zero when none).
NtpReplyFault ntpReplyFault(const NtpReply &reply, const NtpTimestamp &requestTransmit);
const char *ntpReplyFaultText(NtpReplyFault fault);
