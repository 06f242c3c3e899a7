#include "PolarisLog.h"

#include "util/log/ProcessLog.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/dist_sink.h>

namespace PolarisLog {

namespace {

struct Category
{
    std::shared_ptr<spdlog::sinks::dist_sink_mt> sinks
        = std::make_shared<spdlog::sinks::dist_sink_mt>();
    spdlog::logger logger { "PolarisDriver", sinks };

    Category() { logger.set_level(spdlog::level::debug); }
};

Category &category()
{
    static Category polaris;
    return polaris;
}

void write(spdlog::level::level_enum level, const QString &text)
{
    category().logger.log(level, "{}", text.toStdString());
    if (level >= spdlog::level::err)
        Tvl::Util::ProcessLog::error(QStringLiteral("PolarisDriver: ") + text);
    else if (level >= spdlog::level::info)
        Tvl::Util::ProcessLog::info(QStringLiteral("PolarisDriver: ") + text);
    else
        Tvl::Util::ProcessLog::debug(QStringLiteral("PolarisDriver: ") + text);
}

} // namespace

void debug(const QString &text)
{
    write(spdlog::level::debug, text);
}

void info(const QString &text)
{
    write(spdlog::level::info, text);
}

void warning(const QString &text)
{
    write(spdlog::level::warn, text);
}

void error(const QString &text)
{
    write(spdlog::level::err, text);
}

void addSink(const std::shared_ptr<spdlog::sinks::sink> &sink)
{
    category().sinks->add_sink(sink);
}

void removeSink(const std::shared_ptr<spdlog::sinks::sink> &sink)
{
    category().sinks->remove_sink(sink);
}

} // namespace PolarisLog
