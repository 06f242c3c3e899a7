/*
 * Converts the settings of a combined system to and from a flat QVariantMap, and lists the
 * observation types each system kind can combine. Observations are stored under numbered keys from
 * 1 up to "ObsCount", so reader and writer must agree on the suffixes they pass to entryKey. In
 * memory they are keyed by type, which leaves one entry per type.
 */
#include "drivers/GenericCombiner/GenericCombinerSettings.h"

#include <cmath>

namespace {

// For n = 2 and "CminusO" this gives "Item2CminusO".
QString entryKey(int n, const char *suffix)
{
    return QStringLiteral("Item") + QString::number(n) + QLatin1String(suffix);
}

} // namespace

int GenericCombinerSettings::outputIntervalMs() const
{
    const double rate = std::fabs(triggerFrequency);
    // The negated comparison sends NaN to the default as well as 0.
    if (!(rate > 0.0))
        return 1000;
    // A frequency of 3 gives 333 and -2 gives 500; 2000 truncates to 0 and is raised to 1.
    return std::max(1, int(std::trunc(1000.0 / rate)));
}

GenericCombinerSettings readGenericCombinerSettings(const QVariantMap &map)
{
    GenericCombinerSettings settings;
    if (!map.contains(QStringLiteral("SystemType")))
        return settings;
    settings.systemType = map.value(QStringLiteral("SystemType")).toInt();
    settings.triggerType = map.value(QStringLiteral("TriggerType"), 0).toInt();
    settings.triggerFrequency = map.value(QStringLiteral("TriggerFreq"), 1.0).toDouble();
    const int count = map.value(QStringLiteral("ObsCount"), 0).toInt();
    for (int n = 1; n <= count; ++n) {
        CombinedObservation entry;
        entry.obsType = map.value(entryKey(n, "Type"), 0).toInt();
        entry.sourceKey = map.value(entryKey(n, "ID")).toString();
        entry.fixedValue = map.value(entryKey(n, "FixedValue"), 0.0).toDouble();
        entry.cMinusO = map.value(entryKey(n, "CminusO"), 0.0).toDouble();
        entry.scaleFactor = map.value(entryKey(n, "ScaleFactor"), 1.0).toDouble();
        // A later entry with the same type replaces the earlier one, and entries without a "Type"
        // share key 0.
        settings.observations[entry.obsType] = entry;
    }
    return settings;
}

QVariantMap writeGenericCombinerSettings(const GenericCombinerSettings &settings)
{
    QVariantMap map;
    map.insert(QStringLiteral("SystemType"), settings.systemType);
    map.insert(QStringLiteral("TriggerType"), settings.triggerType);
    map.insert(QStringLiteral("TriggerFreq"), settings.triggerFrequency);
    map.insert(QStringLiteral("ObsCount"), int(settings.observations.size()));
    int n = 0;
    // The map iterates by ascending type, so the numbering follows the types.
    for (const auto &[type, entry] : settings.observations) {
        ++n;
        map.insert(entryKey(n, "Type"), type);
        map.insert(entryKey(n, "ID"), entry.sourceKey);
        map.insert(entryKey(n, "FixedValue"), QString::number(entry.fixedValue, 'f', 6));
        map.insert(entryKey(n, "CminusO"), QString::number(entry.cMinusO, 'f', 10));
        map.insert(entryKey(n, "ScaleFactor"), QString::number(entry.scaleFactor, 'f', 10));
    }
    return map;
}

QList<int> combinerObservationTypes(int systemType)
{
    switch (systemType) {
    case 1:
        return { 13, 14, 15, 16, 66 };
    case 2:
        return { 1, 2, 3, 4 };
    case 3: {
        QList<int> types { 7, 6, 5, 23, 39, 40, 41, 42 };
        for (int t = 49; t <= 63; ++t)
            types << t;
        types << 46 << 47 << 48 << 43 << 44 << 45 << 26 << 21 << 22 << 24;
        return types;
    }
    case 5:
        return { 8, 9, 10, 11 };
    case 7:
        return { 34, 33, 35 };
    default:
        return {};
    }
}
