#include "PolarisLog.h"

#include "util/log/CategoryLog.h"

namespace PolarisLog {

namespace {

Tvl::Util::CategoryLog &category()
{
    return Tvl::Util::CategoryLog::named(QStringLiteral("PolarisDriver"));
}

} // namespace

void debug(const QString &text)
{
    category().debug(text);
}

void info(const QString &text)
{
    category().info(text);
}

void warning(const QString &text)
{
    category().warning(text);
}

void error(const QString &text)
{
    category().error(text);
}

void addSink(const std::shared_ptr<spdlog::sinks::sink> &sink)
{
    category().addSink(sink);
}

void removeSink(const std::shared_ptr<spdlog::sinks::sink> &sink)
{
    category().removeSink(sink);
}

} // namespace PolarisLog
