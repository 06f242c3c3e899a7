#pragma once

#include <QVariantMap>

#include <cstdint>

namespace Tvl::Decode::Fmt {

// When a record of an output stream is due.
struct StreamTrigger
{
    // Bits of flags; the output core gives the recording and fix bits their meaning.
    static constexpr uint64_t Timed = 0x1;
    static constexpr uint64_t OnItem = 0x2;
    static constexpr uint64_t LoggingStarted = 0x4;
    static constexpr uint64_t LoggingStopped = 0x8;
    static constexpr uint64_t NewLogFile = 0x10;
    static constexpr uint64_t Fix = 0x20;

    uint64_t flags = Timed;
    // The field (and its id) whose new values make the stream due with OnItem; -1 none.
    int32_t dataItemIndex = -1;
    // Seconds: the period of timed output, the least spacing of item-triggered output.
    double updateInterval = 1.0;

    bool operator==(const StreamTrigger &other) const;
    bool operator!=(const StreamTrigger &other) const;
};

} // namespace Tvl::Decode::Fmt
