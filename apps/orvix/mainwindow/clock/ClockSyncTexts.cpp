#include "mainwindow/clock/ClockSyncTexts.h"

#include <QDateTime>

#include <cmath>
#include <cstdlib>

ClockSyncTexts ClockSyncTexts::of(const Tvl::OrvixShared::ClockSyncStatus &status, double now,
    double windowsNow, double secondsSinceStartup, bool isAdmin)
{
    ClockSyncTexts texts;
    texts.orvixTime = dateTime(now);
    texts.windowsTime = dateTime(windowsNow);
    texts.clockDifference = difference(windowsNow, now);

    if (status.mode == 0 || !status.windowsSyncInUse)
        texts.windowsSync = QStringLiteral("Not Used");
    else if (!isAdmin)
        texts.windowsSync = QStringLiteral("Need Administrator rights!");
    else if (status.windowsSyncCount > 0 && status.adjustmentCount > 0)
        texts.windowsSync = QStringLiteral("Synchronized, %1 time(s)").arg(status.windowsSyncCount);
    else
        texts.windowsSync = QStringLiteral("Wait for first sync");

    if (status.mode == 0) {
        texts.status = QStringLiteral("Windows Clock");
        texts.precision = texts.lastCorrection = texts.age = QStringLiteral("N/A");
    } else if (status.adjustmentCount == 0) {
        texts.status = QStringLiteral("Waiting for data...");
        texts.precision = texts.lastCorrection = texts.age = QStringLiteral("Wait...");
    } else {
        texts.status = status.mode == 1 ? QStringLiteral("Synchronized to System")
                                        : QStringLiteral("Synchronized to NTP");
        texts.precision = QStringLiteral("%1 msec").arg(
            static_cast<qint64>(std::trunc(status.accuracy * 1000.0)));
        texts.lastCorrection = QStringLiteral("%1 msec").arg(
            static_cast<qint64>(std::trunc(status.lastCorrection * 1000.0)));
        texts.age = QStringLiteral("%1 sec").arg(
            secondsSinceStartup - status.lastAdjustmentSeconds, 0, 'f', 1);
    }
    texts.synchronising = status.mode != 0;
    texts.canSetWindowsClock = status.adjustmentCount > 0 && status.syncSystemId != 0;
    return texts;
}

QString ClockSyncTexts::difference(double windowsNow, double now)
{
    const auto ms = static_cast<qint64>(std::trunc((windowsNow - now) * 1000.0 + 0.5));
    return QStringLiteral(" %1 msec %2")
        .arg(std::llabs(ms))
        .arg(ms < 0 ? QStringLiteral("behind") : QStringLiteral("in front"));
}

QString ClockSyncTexts::dateTime(double seconds)
{
    return QDateTime::fromMSecsSinceEpoch(
        static_cast<qint64>(std::floor(seconds * 1000.0)), Qt::UTC)
        .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}
