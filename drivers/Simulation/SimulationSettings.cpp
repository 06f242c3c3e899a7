/*
 * Turns the settings record into a variant map and back, compares records and derives a timer
 * interval. fromMap() and toMap() both run through eachField(), so keys and fallback rules stand
 * in one place. operator== has its own list of fields, so a new field must be added there as well.
 */
#include "drivers/Simulation/SimulationSettings.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <type_traits>

namespace {

// Every field with its key, in the order of the record.
template <class Settings, class Visit> void eachField(Settings &s, Visit &&visit)
{
    // The last argument says what fromMap() does when the key is missing: true sets the field to
    // zero or false, false keeps its default. A map with "X" but no "SOG" gives speed 0, not 2,
    // while a missing "PosHorError" stays 0.01.
    visit("X", s.x, true);
    visit("Y", s.y, true);
    visit("Z", s.z, true);
    visit("MoveToInitialPos", s.moveToInitialPos, true);
    visit("PosHorError", s.posHorError, false);
    visit("PosVerError", s.posVerError, false);
    visit("GPS_QI", s.gpsQi, true);
    visit("SOG", s.sog, true);
    visit("HDG", s.hdg, true);
    visit("TurnRate", s.turnRate, true);
    visit("UseHeadingSector", s.useHeadingSector, false);
    visit("HeadingSector", s.headingSector, false);
    visit("Pitch", s.pitch, true);
    visit("Roll", s.roll, true);
    visit("Heave", s.heave, true);
    visit("Depth", s.depth, true);
    visit("SoundVelocity", s.soundVelocity, false);
    visit("HeadingError", s.headingError, false);
    visit("PitchError", s.pitchError, false);
    visit("RollError", s.rollError, false);
    visit("HeaveError", s.heaveError, false);
    visit("MbeBeamCount", s.mbeBeamCount, false);
    visit("SweepWidth", s.sweepWidth, false);
    visit("MbeIntensity", s.mbeIntensity, false);
    visit("MbeQuality", s.mbeQuality, false);
    visit("MbeUseLineSequenceNumber", s.mbeUseLineSequenceNumber, false);
    visit("UseAutoSteering", s.useAutoSteering, false);
    visit("AutoSteeringGain", s.autoSteeringGain, false);
    visit("ShowSteeringControls", s.showSteeringControls, false);
    visit("UpdateRate", s.updateRate, true);
}

} // namespace

void SimulationSettings::fromMap(const QVariantMap &map)
{
    *this = SimulationSettings();
    if (!map.contains(QStringLiteral("X")))
        return;
    // T is the plain type of the field, without reference or const. A value that is present but
    // cannot be converted to T also ends up as T().
    eachField(*this, [&map](const char *key, auto &field, bool noFallback) {
        using T = std::decay_t<decltype(field)>;
        const QVariant value = map.value(QLatin1String(key));
        if (value.isValid())
            field = value.value<T>();
        else if (noFallback)
            field = T();
    });
}

QVariantMap SimulationSettings::toMap() const
{
    QVariantMap map;
    eachField(*this, [&map](const char *key, const auto &field, bool) {
        map.insert(QLatin1String(key), QVariant::fromValue(field));
    });
    return map;
}

bool SimulationSettings::operator==(const SimulationSettings &other) const
{
    // std::tie holds references, so nothing is copied. Doubles are compared exactly, without a
    // tolerance.
    const auto tied = [](const SimulationSettings &s) {
        return std::tie(s.x, s.y, s.z, s.moveToInitialPos, s.posHorError, s.posVerError, s.gpsQi,
            s.sog, s.hdg, s.turnRate, s.useHeadingSector, s.headingSector, s.pitch, s.roll,
            s.heave, s.depth, s.soundVelocity, s.headingError, s.pitchError, s.rollError,
            s.heaveError, s.mbeBeamCount, s.sweepWidth, s.mbeIntensity, s.mbeQuality,
            s.mbeUseLineSequenceNumber, s.useAutoSteering, s.autoSteeringGain,
            s.showSteeringControls, s.updateRate);
    };
    return tied(*this) == tied(other);
}

int SimulationSettings::outputIntervalMs(double updateRate)
{
    // Written as a negation so that NaN, which fails every comparison, is caught too. Above 0 the
    // interval is cut to whole milliseconds: 25 Hz gives 40, 30 Hz gives 33, and 2000 Hz would
    // give 0 but is raised to 1.
    if (!(updateRate > 0.0))
        return 1000;
    // Faster than 1000 Hz would give a timer that never rests.
    return std::max(1, int(std::trunc(1000.0 / updateRate)));
}
