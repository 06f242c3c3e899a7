#include "util/log/CategoryLog.h"

#include "util/log/ProcessLog.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/dist_sink.h>

#include <map>
#include <mutex>

namespace Tvl::Util {

struct CategoryLog::Impl
{
    explicit Impl(const QString &category)
        : name(category)
        , logger(category.toStdString(), sinks)
    {
        logger.set_level(spdlog::level::debug);
    }

    void write(spdlog::level::level_enum level, const QString &message)
    {
        logger.log(level, "{}", message.toStdString());
        const QString line = name + QStringLiteral(": ") + message;
        if (level >= spdlog::level::err)
            ProcessLog::error(line);
        else if (level >= spdlog::level::info)
            ProcessLog::info(line);
        else
            ProcessLog::debug(line);
    }

    QString name;
    std::shared_ptr<spdlog::sinks::dist_sink_mt> sinks
        = std::make_shared<spdlog::sinks::dist_sink_mt>();
    spdlog::logger logger;
};

CategoryLog &CategoryLog::named(const QString &name)
{
    static std::mutex mutex;
    static std::map<QString, std::unique_ptr<CategoryLog>> categories;
    std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<CategoryLog> &category = categories[name];
    if (!category)
        category.reset(new CategoryLog(name));
    return *category;
}

CategoryLog::CategoryLog(const QString &name)
    : m_impl(std::make_unique<Impl>(name))
{ }

CategoryLog::~CategoryLog() = default;

void CategoryLog::debug(const QString &message)
{
    m_impl->write(spdlog::level::debug, message);
}

void CategoryLog::info(const QString &message)
{
    m_impl->write(spdlog::level::info, message);
}

void CategoryLog::warning(const QString &message)
{
    m_impl->write(spdlog::level::warn, message);
}

void CategoryLog::error(const QString &message)
{
    m_impl->write(spdlog::level::err, message);
}

void CategoryLog::addSink(const std::shared_ptr<spdlog::sinks::sink> &sink)
{
    m_impl->sinks->add_sink(sink);
}

void CategoryLog::removeSink(const std::shared_ptr<spdlog::sinks::sink> &sink)
{
    m_impl->sinks->remove_sink(sink);
}

} // namespace Tvl::Util
