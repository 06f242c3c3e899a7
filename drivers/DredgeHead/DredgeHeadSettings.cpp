#include "drivers/DredgeHead/DredgeHeadSettings.h"

#include <algorithm>

namespace {

QString headKey(int index, const char *field)
{
    return QStringLiteral("Head%1-%2").arg(index + 1).arg(QLatin1String(field));
}

} // namespace

DredgeHeadSettings::~DredgeHeadSettings() = default;

void DredgeHeadSettings::fromMap(const QVariantMap &map)
{
    multibeamSystemId = map.value(QStringLiteral("MultibeamSystemID")).toInt();
    despikeStrength = map.value(QStringLiteral("DespikeStrength")).toInt();
    swathAverageCount = map.value(QStringLiteral("SwathAverageCount")).toInt();
    outputFormat = map.value(QStringLiteral("OutputFormat")).toInt();
    for (int i = 0; i < HeadCount; ++i) {
        Head &head = heads[static_cast<size_t>(i)];
        head.enabled = map.value(headKey(i, "Enabled")).toBool();
        head.width = map.value(headKey(i, "Width")).toDouble();
        head.locationId = map.value(headKey(i, "LocationID")).toInt();
    }
}

QVariantMap DredgeHeadSettings::toMap() const
{
    QVariantMap map;
    map.insert(QStringLiteral("MultibeamSystemID"), multibeamSystemId);
    map.insert(QStringLiteral("DespikeStrength"), despikeStrength);
    map.insert(QStringLiteral("SwathAverageCount"), swathAverageCount);
    map.insert(QStringLiteral("OutputFormat"), outputFormat);
    for (int i = 0; i < HeadCount; ++i) {
        const Head &head = heads[static_cast<size_t>(i)];
        map.insert(headKey(i, "Enabled"), head.enabled);
        map.insert(headKey(i, "Width"), head.width);
        map.insert(headKey(i, "LocationID"), head.locationId);
    }
    return map;
}

int DredgeHeadSettings::effectiveSwathCount() const
{
    return std::max(1, static_cast<int>(swathAverageCount));
}
