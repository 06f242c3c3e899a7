#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

// The sign convention of a device's motion system, compared with the convention of
// the sentence chosen for it, so that the user can be warned before the two disagree.
class NmeaSignCheck
{
    Q_DECLARE_TR_FUNCTIONS(NmeaSignCheck)

public:
    // No motion system: nothing to compare, every sign taken as not inverted.
    NmeaSignCheck() = default;

    // The first motion system fed by the device with pitch, roll or heave enabled.
    static NmeaSignCheck forDevice(
        const Tvl::SurveyConfig::SurveyConfiguration &configuration, int32_t deviceId);

    bool hasMotionSystem() const { return m_found; }
    const QString &systemName() const { return m_systemName; }
    bool pitchUnitScale() const { return m_pitchUnitScale; }
    bool rollUnitScale() const { return m_rollUnitScale; }
    bool heaveUnitScale() const { return m_heaveUnitScale; }

    // One line per sign of the system that differs from the sentence's; none for
    // sentence id 0 (all sentences) or without a motion system.
    QStringList mismatches(int32_t sentenceId) const;
    // The whole warning; empty when there is nothing to warn about.
    QString warningText(int32_t sentenceId) const;

private:
    bool m_found = false;
    QString m_systemName;
    bool m_pitchUnitScale = true;
    bool m_rollUnitScale = true;
    bool m_heaveUnitScale = true;
};
