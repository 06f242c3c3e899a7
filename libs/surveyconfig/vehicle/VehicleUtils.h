#pragma once

#include "surveyconfig/settings/ComputationSettings.h"

#include "math/Point3D.h"

#include <QList>

#include <cstdint>
#include <memory>

namespace Tvl::SurveyConfig {

class SystemMotion;
class SystemPositioning;
class TransducerSetup;
class Vehicle;

// Questions about one vehicle's systems and lever arms. Reads the vehicle
// afresh at every call and must not outlive it.
class VehicleUtils
{
public:
    explicit VehicleUtils(Vehicle &vehicle);
    virtual ~VehicleUtils();

    VehicleUtils(const VehicleUtils &) = delete;
    VehicleUtils &operator=(const VehicleUtils &) = delete;

    // The settings a vehicle gets when nobody has set it up: positions from
    // its first positioning system, attitude from its motion systems, and
    // heights from the positioning system when positioningHeight is set,
    // otherwise from height sensors.
    ComputationSettings_Ptr createDefaultComputationSettings(
        bool positioningHeight, int32_t id) const;

    // Among the heads of the multibeam systems and the laser scanners.
    TransducerSetup *findTransducerSetup(int32_t id);
    // Only the first multibeam system is searched.
    TransducerSetup *findHeadBySlot(int32_t slotId);
    // Mean down distance of the multibeam transmitters; 0 without any.
    double getMeanTransducerDown() const;
    // The multibeam head whose transmitter lies within 1.5 cm of the point;
    // among several, the one whose receiver lies furthest to port, or to
    // starboard when starboardMost is set.
    TransducerSetup *findHeadAtLocation(
        const Math::Point3D &point, bool unalignedOnly, bool starboardMost);
    // The motion system whose roll and pitch C-O equal the given ones at
    // three decimals.
    SystemMotion *findMotionSystemByCorrections(double roll, double pitch, bool ignoreSign);
    // Positioning systems sharing an antenna location, each group in list
    // order and holding at least two systems.
    QList<QList<SystemPositioning *>> findPositioningGroups(bool differentModesOnly);

private:
    Vehicle &m_vehicle;
};

using VehicleUtils_Ptr = std::shared_ptr<VehicleUtils>;
using VehicleUtilsConst_Ptr = std::shared_ptr<const VehicleUtils>;

} // namespace Tvl::SurveyConfig
