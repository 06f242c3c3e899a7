#pragma once

#include <QString>

#include <memory>

namespace spdlog::sinks {
class sink;
} // namespace spdlog::sinks

namespace Tvl::Util {

// The one log of the process. It lives in this shared library so that the host and the
// plug-ins it loads write to the same logger; sinks are added and removed while other threads
// write, so each call may come from any thread.
class ProcessLog
{
public:
    static void debug(const QString &message);
    static void info(const QString &message);
    static void error(const QString &message);

    static void addSink(const std::shared_ptr<spdlog::sinks::sink> &sink);
    static void removeSink(const std::shared_ptr<spdlog::sinks::sink> &sink);
};

} // namespace Tvl::Util
