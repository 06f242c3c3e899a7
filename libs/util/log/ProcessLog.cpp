#include "util/log/ProcessLog.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/dist_sink.h>

namespace Tvl::Util {

namespace {

struct SharedLog
{
    // The distributing sink locks its list, so sinks come and go safely between writes.
    std::shared_ptr<spdlog::sinks::dist_sink_mt> sinks
        = std::make_shared<spdlog::sinks::dist_sink_mt>();
    spdlog::logger logger { "tvl", sinks };

    SharedLog()
    {
        logger.set_level(spdlog::level::trace);
        logger.flush_on(spdlog::level::trace);
    }
};

SharedLog &sharedLog()
{
    static SharedLog log;
    return log;
}

void write(spdlog::level::level_enum level, const QString &message)
{
    const QByteArray text = message.toUtf8();
    sharedLog().logger.log(level, spdlog::string_view_t(text.constData(), text.size()));
}

} // namespace

void ProcessLog::debug(const QString &message)
{
    write(spdlog::level::debug, message);
}

void ProcessLog::info(const QString &message)
{
    write(spdlog::level::info, message);
}

void ProcessLog::error(const QString &message)
{
    write(spdlog::level::err, message);
}

void ProcessLog::addSink(const std::shared_ptr<spdlog::sinks::sink> &sink)
{
    if (sink)
        sharedLog().sinks->add_sink(sink);
}

void ProcessLog::removeSink(const std::shared_ptr<spdlog::sinks::sink> &sink)
{
    if (sink)
        sharedLog().sinks->remove_sink(sink);
}

} // namespace Tvl::Util
