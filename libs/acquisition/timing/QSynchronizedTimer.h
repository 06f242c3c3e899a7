#pragma once

#include "acquisition/timing/SlidingTimeWindow.h"

#include <QObject>
#include <QPointer>
#include <QtGlobal>

class QTimer;

namespace Tvl::OrvixShared {

struct TimerSchedule;

// A timer whose ticks fall on whole multiples of its interval in clock time,
// plus an offset. A deviation that persists over a few seconds of ticks (a
// late timer or a clock jump) is corrected by aligning afresh. Use it from
// the thread that creates it.
class QSynchronizedTimer : public QObject
{
    Q_OBJECT

public:
    explicit QSynchronizedTimer(QObject *parent = nullptr);
    ~QSynchronizedTimer() override;

    // The interval's absolute value is used; the offset is kept only when it
    // is less than that, else it becomes 0. A running timer given a zero
    // interval stops.
    void setInterval(qint32 intervalMs, qint32 offsetMs);
    qint32 interval() const;
    void start(qint32 intervalMs, qint32 offsetMs);
    // Without a positive interval the timer stays stopped.
    void start();
    void stop();
    bool isActive() const;

signals:
    void timeout();

private:
    TimerSchedule schedule() const;
    void alignAt(qint32 waitMs);
    void onAligned();
    void onTick();

    // Siblings rather than children, deleted here unless the parent went first.
    QPointer<QTimer> m_periodic;
    QPointer<QTimer> m_alignment;
    qint32 m_offset = 0;
    SlidingTimeWindow m_deviations;
};

} // namespace Tvl::OrvixShared
