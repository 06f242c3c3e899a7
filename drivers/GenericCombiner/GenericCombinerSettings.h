#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <map>

// Where one observation of a combined system comes from.
struct CombinedObservation
{
    // "-1" for the manual value, empty for zero, else a configuration item key.
    static constexpr const char *manualKey = "-1";

    int obsType = 0;
    QString sourceKey;
    double fixedValue = 0.0;
    double cMinusO = 0.0;
    double scaleFactor = 1.0;

    bool isManual() const { return sourceKey == QLatin1String(manualKey); }
    bool isZero() const { return sourceKey.isEmpty(); }
};

// A system built from other systems' observations, manual values or zeros, sent on time
// or whenever a trigger item arrives.
struct GenericCombinerSettings
{
    int systemType = 2;
    // 0 on time, else the observation type whose source triggers.
    int triggerType = 0;
    double triggerFrequency = 1.0;
    // By observation type.
    std::map<int, CombinedObservation> observations;

    // Trunc(1000 / |frequency|), 1000 for 0.
    int outputIntervalMs() const;
};

// Resets first; a map without "SystemType" gives the defaults.
GenericCombinerSettings readGenericCombinerSettings(const QVariantMap &map);
QVariantMap writeGenericCombinerSettings(const GenericCombinerSettings &settings);

// The observation types a system kind offers, in the order they are listed.
QList<int> combinerObservationTypes(int systemType);
