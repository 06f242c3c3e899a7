#pragma once

#include <QByteArray>
#include <QTimer>

#include <atomic>
#include <memory>
#include <vector>

// Lines waiting for decoding on a timer: a ring that the kit's receiving
// thread fills and the port's thread empties, each index written by one side.
class ZFPortLowLatencyDecoding
{
public:
    static constexpr int ringSlots = 2001;
    static constexpr int intervalMs = 100;

    struct ZFLineJob
    {
        long pixelCount = 0;
        double arrivalTime = 0;
        std::shared_ptr<QByteArray> bytes;
    };

    explicit ZFPortLowLatencyDecoding(QObject *timerParent);
    // Stops the timer and lets the queued lines go undecoded.
    ~ZFPortLowLatencyDecoding();

    // False, dropping the line, when the ring is full.
    bool push(ZFLineJob job);
    bool pop(ZFLineJob &job);
    QTimer *timer() const { return m_timer; }

private:
    std::vector<ZFLineJob> m_ring;
    std::atomic<int> m_write { 0 };
    std::atomic<int> m_read { 0 };
    QTimer *m_timer;
};
