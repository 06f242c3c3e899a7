#include "acquisition/output/OutputEvents.h"

#include "data/results/FixResult.h"
#include "data/results/LoggerStatus.h"
#include "decode/formats/StreamTrigger.h"

namespace Tvl::OrvixShared::OutputEvents {

namespace {
constexpr qint32 loggingState = 1;
constexpr qint32 newFixBit = 0x1;
} // namespace

quint64 loggerEvents(const Data::LoggerStatus &held, const Data::LoggerStatus &next)
{
    using Decode::Fmt::StreamTrigger;
    if (held.time == 0.0)
        return 0;
    const bool wasLogging = held.state == loggingState;
    const bool isLogging = next.state == loggingState;
    if (isLogging && !wasLogging)
        return StreamTrigger::LoggingStarted;
    if (!isLogging && wasLogging)
        return StreamTrigger::LoggingStopped;
    // valueB is the index of the file within the current recording.
    if (isLogging && wasLogging && next.valueB != held.valueB)
        return StreamTrigger::NewLogFile;
    return 0;
}

quint64 fixEvents(const Data::FixResult &fix)
{
    return (fix.fixFlags & newFixBit) ? Decode::Fmt::StreamTrigger::Fix : 0;
}

} // namespace Tvl::OrvixShared::OutputEvents
