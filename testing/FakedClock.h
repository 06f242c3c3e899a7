#pragma once

// A test of this executable run again as a child process whose wall clock starts at a chosen
// instant (Debian's faketime) in a chosen time zone, and the zone's offset at that instant as
// the system's zoneinfo gives it, independently of Qt.

#include "testing/PreloadedChild.h"
#include "testing/ReferenceTool.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>

#include <optional>
#include <string>

namespace Tvl::Testing {

// Set in the child's environment: the test runs as the child and reports.
inline constexpr char fakedClockChildVariable[] = "TVL_FAKED_CLOCK_CHILD";

inline bool runsAsFakedClockChild()
{
    return qEnvironmentVariableIsSet(fakedClockChildVariable);
}

inline QString fakeTimeTool()
{
    return QStandardPaths::findExecutable(QStringLiteral("faketime"));
}

// What the test (its full gtest name) printed, run in a child with TZ set to the zone and a
// wall clock that starts at utcSeconds and runs on; empty when it did not end well.
inline QByteArray runWithClockAt(const QString &testName, const QString &zone, qint64 utcSeconds)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(fakedClockChildVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("TZ"), zone);
    environment.insert(QStringLiteral("FAKETIME_FMT"), QStringLiteral("%s"));
    // Timers and waits keep to the real monotonic clock.
    environment.insert(QStringLiteral("DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
    letPreloadComeFirst(environment);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(fakeTimeTool(),
        { QStringLiteral("-f"), QStringLiteral("@%1").arg(utcSeconds),
            QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
            QStringLiteral("--gtest_filter=") + testName });
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit
        || child.exitCode() != 0)
        return {};
    return child.readAllStandardOutput();
}

// The local time at the instant in the zone as `date` writes it in that format ("+%H:%M"); empty
// when date fails.
inline QString zoneinfoDate(const QString &zone, qint64 utcSeconds, const QString &format)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TZ"), zone);
    QProcess date;
    date.setProcessEnvironment(environment);
    date.start(QStringLiteral("date"),
        { QStringLiteral("-d"), QStringLiteral("@%1").arg(utcSeconds), format });
    if (!date.waitForFinished(10000) || date.exitCode() != 0)
        return {};
    return QString::fromLatin1(date.readAllStandardOutput()).trimmed();
}

// UTC minus local time in seconds at the instant in the zone, read from `date +%z`.
inline std::optional<qint32> zoneinfoUtcMinusLocal(const QString &zone, qint64 utcSeconds)
{
    const QRegularExpressionMatch zone4
        = QRegularExpression(QStringLiteral("^([+-])(\\d\\d)(\\d\\d)$"))
              .match(zoneinfoDate(zone, utcSeconds, QStringLiteral("+%z")));
    if (!zone4.hasMatch())
        return std::nullopt;
    const qint32 east = zone4.captured(2).toInt() * 3600 + zone4.captured(3).toInt() * 60;
    return zone4.captured(1) == QLatin1String("+") ? -east : east;
}

// Instants in the hours after changes of daylight saving time (and one zone without any), with
// UTC minus local time there as zoneinfo gives it (TZ=<zone> date -d @<instant> +%z).
struct ZoneInstant
{
    const char *zone;
    const char *utc; // the instant, for the reader
    qint64 seconds;
    qint32 utcMinusLocal;
};

inline constexpr ZoneInstant zoneChangeInstants[] = {
    // 02:30 local in the repeated hour, winter time again.
    { "Europe/Oslo", "2026-10-25 01:30 UTC", 1792891800, -3600 },
    // Summer time began an hour ago; then its UTC fields name the skipped local hour.
    { "Europe/Oslo", "2026-03-29 01:30 UTC", 1774747800, -7200 },
    { "Europe/Oslo", "2026-03-29 02:30 UTC", 1774751400, -7200 },
    // Half an hour forward 10.5 hours before.
    { "Australia/Lord_Howe", "2026-10-04 02:00 UTC", 1791079200, -39600 },
    // +12:45 to +13:45 about 13 hours before.
    { "Pacific/Chatham", "2026-09-27 03:00 UTC", 1790478000, -49500 },
    // Still summer time (-02:30), two and a half hours before it ends.
    { "America/St_Johns", "2026-11-01 02:00 UTC", 1793498400, 9000 },
    // +05:45 all year.
    { "Asia/Kathmandu", "2026-10-25 01:30 UTC", 1792891800, -20700 },
};

// For each instant of the table: the zone's offset there is checked against zoneinfo, then the
// child test runs at that instant in that zone, and check is given the match of the pattern in
// what it printed. Skips (fails under CI) without faketime.
template <typename Check>
void atEachZoneChange(const QString &childTest, const QString &pattern, Check check)
{
    if (fakeTimeTool().isEmpty())
        TVL_MISSING_TOOL("faketime is not installed");
    const QRegularExpression printed(pattern);
    for (const ZoneInstant &instant : zoneChangeInstants) {
        SCOPED_TRACE(std::string(instant.zone) + " at " + instant.utc);
        const QString zone = QString::fromLatin1(instant.zone);
        EXPECT_EQ(zoneinfoUtcMinusLocal(zone, instant.seconds), instant.utcMinusLocal);
        const QString output
            = QString::fromLatin1(runWithClockAt(childTest, zone, instant.seconds));
        const QRegularExpressionMatch match = printed.match(output);
        EXPECT_TRUE(match.hasMatch()) << output.toStdString();
        if (match.hasMatch())
            check(instant, match);
    }
}

} // namespace Tvl::Testing
