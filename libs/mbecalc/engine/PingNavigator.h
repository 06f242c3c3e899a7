#pragma once

#include "math/RotationMatrix3.h"
#include "mbecalc/engine/SensorGeometry.h"
#include "mbecalc/nav/AttitudeRecord.h"

#include <cstdint>
#include <map>
#include <optional>

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

namespace Tvl::MbeCalc {

class INavManagerAccess;
struct BeamEntry;
struct PositionRecord;
struct PingRecord;

// Attaches navigation to a prepared ping: per beam the position and attitude
// of the transmitter at transmit time and of the receiver at receive time,
// from the navigation manager of the sonar's vehicle; heads with their own
// array geometry are moved from the offset location to the array. Must not
// outlive the configuration or the navigation managers; one thread only.
class PingNavigator
{
public:
    // The geometry of every sounding system of the configuration.
    PingNavigator(
        const SurveyConfig::SurveyConfiguration &configuration, INavManagerAccess &navigation);
    // Of that system only.
    PingNavigator(const SurveyConfig::SurveyConfiguration &configuration,
        INavManagerAccess &navigation, int32_t systemId);

    // True when every beam got transmit and receive navigation; the answer
    // is also left in the ping's valid.
    bool attachNavigation(PingRecord &ping);

    const std::map<int32_t, SensorGeometry> &geometry() const { return m_geometry; }
    // Look-ups made by the last attachNavigation.
    int transmitLookupCount() const { return m_transmitLookups; }
    int receiveLookupCount() const { return m_receiveLookups; }

private:
    void addSystem(int32_t systemId);
    void addGeometry(int32_t key, const SensorGeometry &geometry);
    void applyNavigation(BeamEntry &beam, bool receiver, const AttitudeRecord &attitude,
        const PositionRecord &position, const SensorGeometry &geometry);

    const SurveyConfig::SurveyConfiguration &m_configuration;
    INavManagerAccess &m_navigation;
    std::map<int32_t, SensorGeometry> m_geometry;
    Math::RotationMatrix3 m_attitudeMatrix;
    // The attitude the matrix was built from; unset until the first one.
    std::optional<AttitudeRecord> m_cachedAttitude;
    int m_transmitLookups = 0;
    int m_receiveLookups = 0;
};

} // namespace Tvl::MbeCalc
