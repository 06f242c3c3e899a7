#include "modules/heave/HeaveDay.h"

#include "util/FilePaths.h"

#include <QDateTime>

#include <cmath>

namespace {

constexpr double secondsPerDay = 86400.0;

} // namespace

HeaveDay HeaveDay::of(double time, bool localDays, const QString &vehicleName)
{
    HeaveDay day;
    const auto ms = static_cast<qint64>(std::floor(time * 1000.0));
    QDate date;
    if (localDays) {
        date = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime).date();
        day.end = static_cast<double>(
            QDateTime(date.addDays(1), QTime(0, 0), Qt::LocalTime).toSecsSinceEpoch());
    } else {
        date = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).date();
        day.end = (std::floor(time / secondsPerDay) + 1.0) * secondsPerDay;
    }
    day.fileName = date.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_')
        + safeName(vehicleName) + QStringLiteral(".tvlhve");
    return day;
}

QString HeaveDay::safeName(const QString &name)
{
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name) {
        const bool allowed = c == QLatin1Char(' ') || Tvl::Util::isValidFileName(QString(c));
        safe.append(allowed ? c : QLatin1Char('_'));
    }
    return safe;
}
