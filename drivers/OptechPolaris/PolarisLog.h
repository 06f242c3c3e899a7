#pragma once

#include <QString>

#include <memory>

namespace spdlog::sinks {
class sink;
}

// The driver's log category "PolarisDriver"; its online widget and tests add
// sinks to see its lines. Lines also go to the process log.
namespace PolarisLog {

void debug(const QString &text);
void info(const QString &text);
void warning(const QString &text);
void error(const QString &text);

void addSink(const std::shared_ptr<spdlog::sinks::sink> &sink);
void removeSink(const std::shared_ptr<spdlog::sinks::sink> &sink);

} // namespace PolarisLog
