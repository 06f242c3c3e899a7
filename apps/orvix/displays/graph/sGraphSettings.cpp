/*
 * Converts the chart options to and from a settings map and compares them. A new option has to be
 * added to toMap, fromMap and sameOptions alike, or it is lost on storing or its change goes
 * unnoticed.
 */
#include "displays/graph/sGraphSettings.h"

namespace Display {

namespace {

// These names are the stored format; renaming one makes existing maps fall back to the default for
// that option.
const QString keyTimeSpan = QStringLiteral("TimeSpan");
const QString keyShowLegend = QStringLiteral("ShowLegend");
const QString keyShowStatistics = QStringLiteral("ShowStatistics");
const QString keyInvert = QStringLiteral("InvertVerticalAxis");
const QString keyRotated = QStringLiteral("HorRotatedTopLabels");
const QString keyTracking = QStringLiteral("Tracking");
const QString keyColumns = QStringLiteral("StatisticsColumns");

} // namespace

void sGraphSettings::reset()
{
    *this = sGraphSettings();
}

// Writes only its own keys, so the caller can keep other entries in the same map.
void sGraphSettings::toMap(QVariantMap &map) const
{
    map[keyTimeSpan] = timeSpan;
    map[keyShowLegend] = showLegend;
    map[keyShowStatistics] = showStatistics;
    map[keyInvert] = invertVerticalAxis;
    map[keyRotated] = horRotatedTopLabels;
    map[keyTracking] = tracking;
    map[keyColumns] = statisticsColumns;
}

bool sGraphSettings::fromMap(const QVariantMap &map)
{
    // Resetting first makes the members the fallback values below, and also empties itemKeys.
    reset();
    timeSpan = map.value(keyTimeSpan, timeSpan).toInt();
    showLegend = map.value(keyShowLegend, showLegend).toBool();
    showStatistics = map.value(keyShowStatistics, showStatistics).toBool();
    invertVerticalAxis = map.value(keyInvert, invertVerticalAxis).toBool();
    horRotatedTopLabels = map.value(keyRotated, horRotatedTopLabels).toBool();
    tracking = map.value(keyTracking, tracking).toBool();
    statisticsColumns = map.value(keyColumns, statisticsColumns).toUInt();
    return map.contains(keyTimeSpan);
}

std::vector<unsigned int> sGraphSettings::columns() const
{
    std::vector<unsigned int> result;
    // Doubles the flag from 1 to 64, ignoring higher bits. The default 123 gives 1, 2, 8, 16, 32
    // and 64.
    for (unsigned int flag = ColumnName; flag <= ColumnStdDev; flag <<= 1) {
        if (statisticsColumns & flag)
            result.push_back(flag);
    }
    return result;
}

bool sGraphSettings::sameOptions(const sGraphSettings &other) const
{
    return timeSpan == other.timeSpan && showLegend == other.showLegend
        && showStatistics == other.showStatistics && invertVerticalAxis == other.invertVerticalAxis
        && horRotatedTopLabels == other.horRotatedTopLabels && tracking == other.tracking
        && statisticsColumns == other.statisticsColumns;
}

} // namespace Display
