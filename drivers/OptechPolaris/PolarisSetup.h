#pragma once

#include <QVariantMap>

// The Polaris driver's offline settings, kept in the device's detailed
// settings: PPS timing, removing the survey from the scanner after scanning,
// and the share of the processor given to the real-time point computation.
class PolarisSetup
{
public:
    PolarisSetup() = default;
    PolarisSetup(const PolarisSetup &) = default;
    PolarisSetup &operator=(const PolarisSetup &) = default;
    virtual ~PolarisSetup();

    QVariantMap toMap() const;
    // False, changing nothing, for a map without "UsePPS"; otherwise the
    // defaults first, and missing keys read as false or 0.
    bool fromMap(const QVariantMap &map);

    bool usePps = true;
    bool removeSurveyFromMemory = true;
    // Fraction 0 to 1.
    double threadUsage = 0.75;
};
