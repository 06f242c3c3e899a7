#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects the process's log messages while it lives.
class CapturedLog
{
public:
    CapturedLog() { m_previous = qInstallMessageHandler(&CapturedLog::capture); }
    ~CapturedLog()
    {
        qInstallMessageHandler(m_previous);
        const QMutexLocker lock(&mutex());
        messages().clear();
    }

    CapturedLog(const CapturedLog &) = delete;
    CapturedLog &operator=(const CapturedLog &) = delete;

    bool contains(const QString &text) const
    {
        const QMutexLocker lock(&mutex());
        for (const QString &message : messages()) {
            if (message.contains(text))
                return true;
        }
        return false;
    }

private:
    static void capture(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        const QMutexLocker lock(&mutex());
        messages().append(message);
    }
    static QMutex &mutex()
    {
        static QMutex instance;
        return instance;
    }
    static QStringList &messages()
    {
        static QStringList list;
        return list;
    }

    QtMessageHandler m_previous = nullptr;
};
