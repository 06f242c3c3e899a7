#pragma once

#include <QString>

#include <memory>

namespace spdlog::sinks {
class sink;
} // namespace spdlog::sinks

namespace Tvl::Util {

// A log file attached to the process log for as long as the object lives: lines of Info and
// above, each "time Type message". The file is appended to and closed on destruction.
class LogFileSink
{
public:
    explicit LogFileSink(const QString &path);
    ~LogFileSink();

    LogFileSink(const LogFileSink &) = delete;
    LogFileSink &operator=(const LogFileSink &) = delete;

    // False when the file could not be opened; the log then goes on without it.
    bool isOpen() const;

private:
    std::shared_ptr<spdlog::sinks::sink> m_sink;
};

} // namespace Tvl::Util
