#include "modules/Logger.h"

Logger::Logger() = default;

Logger::~Logger() = default;

QVector<qint32> Logger::subscribedKinds() const
{
    return { 504, 100, 101 };
}

void Logger::postStopLogging()
{
    QMetaObject::invokeMethod(this, "_stopLogging", Qt::AutoConnection);
}

void Logger::_stopLogging()
{
    m_recording.store(false);
}
