#pragma once

#include "util/log/CategoryLog.h"

#include <QString>
#include <QStringList>

#include <spdlog/sinks/base_sink.h>

#include <memory>
#include <mutex>

// The messages of the drone control's log category while it lives.
class LogCollector
{
public:
    LogCollector()
    {
        Tvl::Util::CategoryLog::named(QStringLiteral("DRONECONTROL")).addSink(m_sink);
    }
    ~LogCollector()
    {
        Tvl::Util::CategoryLog::named(QStringLiteral("DRONECONTROL")).removeSink(m_sink);
    }
    LogCollector(const LogCollector &) = delete;
    LogCollector &operator=(const LogCollector &) = delete;

    QStringList lines() const
    {
        std::lock_guard<std::mutex> lock(m_sink->linesMutex);
        return m_sink->lines;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_sink->linesMutex);
        m_sink->lines.clear();
    }

private:
    struct Sink : spdlog::sinks::base_sink<std::mutex>
    {
        void sink_it_(const spdlog::details::log_msg &message) override
        {
            std::lock_guard<std::mutex> lock(linesMutex);
            lines << QString::fromUtf8(message.payload.data(), int(message.payload.size()));
        }
        void flush_() override { }
        mutable std::mutex linesMutex;
        QStringList lines;
    };
    std::shared_ptr<Sink> m_sink = std::make_shared<Sink>();
};
