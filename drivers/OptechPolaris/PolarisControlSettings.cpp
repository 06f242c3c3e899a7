#include "PolarisControlSettings.h"

#include <iterator>

namespace {

struct Range
{
    double start;
    double stop;
};

// Presets 1 to 5 in order.
const Range horizontalPresets[] = { { 0, 360 }, { 0, 0 }, { 90, 90 }, { 180, 180 },
    { 270, 270 } };
// "Human Eye Field" reaches 45 although its text says 40.
const Range verticalPresets[] = { { -45, 75 }, { 0, 75 }, { -10, 10 }, { -45, 0 }, { -20, 45 } };

template <std::size_t N> int presetOf(const Range (&presets)[N], double start, double stop)
{
    for (std::size_t i = 0; i < N; ++i)
        if (presets[i].start == start && presets[i].stop == stop)
            return int(i) + 1;
    return PolarisControlSettings::userDefinedPreset;
}

const QString pulseRateKey = QStringLiteral("PulseRate");

} // namespace

PolarisControlSettings::~PolarisControlSettings() = default;

QVariantMap PolarisControlSettings::toMap() const
{
    return { { pulseRateKey, pulseRate }, { QStringLiteral("ScanResolution"), scanResolution },
        { QStringLiteral("ScanMode"), scanMode }, { QStringLiteral("ReturnMode"), returnMode },
        { QStringLiteral("HorStartAngle"), horStartAngle },
        { QStringLiteral("HorStopAngle"), horStopAngle }, { QStringLiteral("HorSpeed"), horSpeed },
        { QStringLiteral("VerStartAngle"), verStartAngle },
        { QStringLiteral("VerStopAngle"), verStopAngle },
        { QStringLiteral("Attenuator"), attenuator } };
}

bool PolarisControlSettings::fromMap(const QVariantMap &map)
{
    if (!map.contains(pulseRateKey))
        return false;
    pulseRate = map.value(pulseRateKey).toInt();
    scanResolution = map.value(QStringLiteral("ScanResolution")).toInt();
    scanMode = map.value(QStringLiteral("ScanMode")).toInt();
    returnMode = map.value(QStringLiteral("ReturnMode")).toInt();
    horStartAngle = map.value(QStringLiteral("HorStartAngle")).toDouble();
    horStopAngle = map.value(QStringLiteral("HorStopAngle")).toDouble();
    horSpeed = map.value(QStringLiteral("HorSpeed")).toDouble();
    verStartAngle = map.value(QStringLiteral("VerStartAngle")).toDouble();
    verStopAngle = map.value(QStringLiteral("VerStopAngle")).toDouble();
    attenuator = map.value(QStringLiteral("Attenuator")).toInt();
    return true;
}

bool PolarisControlSettings::hasVerticalExtent() const
{
    return verStopAngle != verStartAngle;
}

int PolarisControlSettings::computeGalvoSpeed() const
{
    if (!hasVerticalExtent())
        return 0;
    const double halfWidth = (verStopAngle - verStartAngle) * 0.5;
    const int base = int(860.0 / halfWidth);
    // In whole numbers, so that 60 % of 14 is 8 without rounding doubt.
    return base * scanResolution / 100;
}

int PolarisControlSettings::horizontalPreset() const
{
    return presetOf(horizontalPresets, horStartAngle, horStopAngle);
}

int PolarisControlSettings::verticalPreset() const
{
    return presetOf(verticalPresets, verStartAngle, verStopAngle);
}

void PolarisControlSettings::applyVerticalPreset(int preset)
{
    const bool listed = preset >= 1 && preset <= int(std::size(verticalPresets));
    const Range range = listed ? verticalPresets[preset - 1] : verticalPresets[0];
    verStartAngle = range.start;
    verStopAngle = range.stop;
}
