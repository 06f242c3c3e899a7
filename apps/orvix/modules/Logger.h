#pragma once

#include "modules/ModuleBase.h"

#include <atomic>

// Records the raw and result files; the main window reads its flags and
// sequence counter across threads.
// For now only its place among the modules: name, thread and kinds.
class Logger : public ModuleBase
{
    Q_OBJECT

public:
    Logger();
    ~Logger() override;

    bool runsInOwnThread() const override { return true; }
    QVector<qint32> subscribedKinds() const override;

    // Read by the main window across threads.
    bool isRecording() const { return m_recording.load(); }
    int nextSequenceNumber() const { return m_nextSequenceNumber.load(); }
    void setNextSequenceNumber(int number) { m_nextSequenceNumber.store(number); }

    // Callable from any thread: runs in the logger's thread.
    void postStopLogging();

private slots:
    void _stopLogging();

private:
    std::atomic<bool> m_recording { false };
    std::atomic<int> m_nextSequenceNumber { 1 };
};
