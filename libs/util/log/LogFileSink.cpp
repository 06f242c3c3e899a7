#include "util/log/LogFileSink.h"

#include "util/log/ProcessLog.h"

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/basic_file_sink.h>

#include <QFile>

namespace Tvl::Util {

namespace {

// The level as a word with a capital, as log readers of the suite expect it.
class LevelWordFlag : public spdlog::custom_flag_formatter
{
public:
    void format(const spdlog::details::log_msg &message, const std::tm &,
        spdlog::memory_buf_t &destination) override
    {
        const char *word = "Info";
        switch (message.level) {
        case spdlog::level::trace: word = "Trace"; break;
        case spdlog::level::debug: word = "Debug"; break;
        case spdlog::level::warn: word = "Warning"; break;
        case spdlog::level::err: word = "Error"; break;
        case spdlog::level::critical: word = "Fatal"; break;
        default: break;
        }
        destination.append(word, word + std::strlen(word));
    }

    std::unique_ptr<custom_flag_formatter> clone() const override
    {
        return std::make_unique<LevelWordFlag>();
    }
};

} // namespace

LogFileSink::LogFileSink(const QString &path)
{
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(
            QFile::encodeName(path).toStdString(), false);
        auto formatter = std::make_unique<spdlog::pattern_formatter>();
        formatter->add_flag<LevelWordFlag>('*').set_pattern("%Y-%m-%dT%H:%M:%S.%e %* %v");
        sink->set_formatter(std::move(formatter));
        sink->set_level(spdlog::level::info);
        m_sink = sink;
    } catch (const spdlog::spdlog_ex &) {
        m_sink.reset();
    }
    ProcessLog::addSink(m_sink);
}

LogFileSink::~LogFileSink()
{
    ProcessLog::removeSink(m_sink);
}

bool LogFileSink::isOpen() const
{
    return m_sink != nullptr;
}

} // namespace Tvl::Util
