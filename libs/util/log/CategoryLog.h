#pragma once

#include <QString>

#include <memory>

namespace spdlog::sinks {
class sink;
} // namespace spdlog::sinks

namespace Tvl::Util {

// A named log category of the process ("ZFDRIVER", "PolarisDriver", ...): its lines go
// to the process log and to the sinks that panes and tests add. One per name, made on
// first use; calls may come from any thread.
class CategoryLog
{
public:
    static CategoryLog &named(const QString &name);

    void debug(const QString &message);
    void info(const QString &message);
    void warning(const QString &message);
    void error(const QString &message);

    void addSink(const std::shared_ptr<spdlog::sinks::sink> &sink);
    void removeSink(const std::shared_ptr<spdlog::sinks::sink> &sink);

    ~CategoryLog();

private:
    explicit CategoryLog(const QString &name);
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Tvl::Util
