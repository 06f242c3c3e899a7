#pragma once

#include "surveyconfig/vehicle/Vehicle.h"

#include <QString>

#include <cstdint>

namespace Tvl::SurveyConfig {

class SurveyConfiguration;

// Hands out fresh ids and builds vehicles and configurations from fixed
// templates. Each template takes the next id of a kind by incrementing that
// kind's counter, so a creator built from a configuration continues after
// its largest ids.
class Creator
{
public:
    Creator() = default;
    Creator(
        int32_t lastVehicleId, int32_t lastSystemId, int32_t lastDeviceId, int32_t lastOffsetId);
    explicit Creator(const SurveyConfiguration &configuration);
    virtual ~Creator();

    // A vessel with the locations "COG", "GPS" and "Echosounder" and no systems.
    Vehicle createBasicVehicle(const QString &name);
    Vehicle createVehicleSetup(const QString &name, int positioningCount, int motionCount,
        int multibeamCount, int32_t manufacturer, int32_t model);
    // One positioning, one motion and one generic multibeam system.
    Vehicle createVehicleSetup(const QString &name);
    Vehicle createSingleBeamVehicle(const QString &name, bool gridCoordinates);
    // One basic vessel and its default computation settings.
    SurveyConfiguration createConfiguration(const QString &name);

    int32_t getLastVehicleId() const { return m_lastVehicleId; }
    int32_t getLastSystemId() const { return m_lastSystemId; }
    int32_t getLastDeviceId() const { return m_lastDeviceId; }
    int32_t getLastOffsetId() const { return m_lastOffsetId; }

private:
    int32_t nextVehicleId() { return ++m_lastVehicleId; }
    int32_t nextSystemId() { return ++m_lastSystemId; }
    int32_t nextOffsetId() { return ++m_lastOffsetId; }
    OffsetLocation makeOffset(
        const Vehicle &vehicle, const QString &name, double forward, double starboard, double down);

    int32_t m_lastVehicleId = 0;
    int32_t m_lastSystemId = 0;
    int32_t m_lastDeviceId = 0;
    int32_t m_lastOffsetId = 0;
};

} // namespace Tvl::SurveyConfig
