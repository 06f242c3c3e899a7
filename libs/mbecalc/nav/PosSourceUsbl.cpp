#include "mbecalc/nav/PosSourceUsbl.h"

#include "math/RotationMatrix3.h"
#include "mbecalc/nav/AttitudeRecord.h"
#include "mbecalc/nav/INavManagerAccess.h"
#include "mbecalc/nav/NavManager.h"
#include "mbecalc/nav/PositionRecord.h"
#include "mbecalc/nav/VehicleRelations.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemUsbl.h"

namespace Tvl::MbeCalc {

namespace {

constexpr int VehicleLinking = 5;

// Status bits of a USBL fix.
constexpr int NoHeadingBit = 0x04;
constexpr int StabilisedBit = 0x08;
constexpr int UseBearingBit = 0x10;

bool relatedVehicleIsLinked(const SurveyConfig::SurveyConfiguration &configuration, int vehicleId)
{
    for (int id : VehicleRelations(configuration).relatedVehicles(vehicleId)) {
        const auto *settings = configuration.getComputationSettingsForVehicle(id);
        if (settings && settings->positioning.PositionType == VehicleLinking)
            return true;
    }
    return false;
}

} // namespace

void PosSourceUsbl::init(NavManager *navManager, int systemId, int vehicleId,
    const SurveyConfig::SurveyConfiguration &configuration)
{
    m_manager = navManager;
    m_usblId = 0;
    m_latency = 0.0;
    m_headingReference = 0;
    m_stabilization = 0;
    m_headingOffsetUsed = false;
    m_headingOffset = 0.0;
    m_transceiver.reset();
    m_target.reset();

    m_linkedUsbl = relatedVehicleIsLinked(configuration, vehicleId);
    const auto *usbl
        = dynamic_cast<const SurveyConfig::SystemUsbl *>(configuration.getSystem(systemId));
    if (usbl == nullptr)
        return;
    m_usblId = usbl->getId();
    m_latency = usbl->getLatency();
    m_headingReference = usbl->getHeadingReference();
    m_stabilization = usbl->getStabilization();
    m_headingOffsetUsed = usbl->isHeadingOffsetUsed();
    m_headingOffset = usbl->getHeadingOffset();
    const auto *transceiver = configuration.getOffsetLocation(usbl->getOffsetId());
    const auto *target = configuration.getOffsetLocation(usbl->getBeaconOffsetId());
    if (transceiver == nullptr || target == nullptr)
        return;
    m_transceiver = *transceiver;
    m_target = *target;
}

int PosSourceUsbl::matchesLocation(int offsetId) const
{
    if (!isValid() || offsetId != m_transceiver.getId())
        return NoMatch;
    return m_linkedUsbl ? StoreAsOwnPosition : KnownNotStored;
}

bool PosSourceUsbl::isValid() const
{
    return m_usblId != 0 && m_transceiver.getId() != 0 && m_target.getId() != 0;
}

bool PosSourceUsbl::completePosition(PositionRecord &record)
{
    if (m_manager == nullptr)
        return false;
    const double t = record.time;
    if (m_linkedUsbl) {
        PositionRecord fix;
        if (!m_manager->secondaryPositionBefore(t, fix))
            return false;
        record = fix;
        record.time = t;
    }

    INavManagerAccess *access = m_manager->access();
    NavManager *carrier = access ? access->getNavManager(linkedVehicleId()) : nullptr;
    if (carrier == nullptr)
        return false;
    AttitudeRecord attitude;
    Math::Point3D transceiver = m_transceiver.getLocation();
    double height2 = 0.0;
    std::uint16_t quality = 0;
    float errorH = 0.0f;
    float errorV = 0.0f;
    if (!carrier->offsetPositionAt(t, attitude, transceiver, height2, quality, errorH, errorV))
        return false;

    const int status = record.mode;
    bool noHeading = false;
    bool useBearing = false;
    switch (m_headingReference) {
    case 0:
        noHeading = (status & NoHeadingBit) != 0;
        useBearing = (status & UseBearingBit) != 0;
        break;
    case 2:
        noHeading = true;
        break;
    case 3:
        useBearing = true;
        break;
    default:
        break;
    }
    bool stabilised = false;
    if (m_stabilization == 0)
        stabilised = (status & StabilisedBit) != 0;
    else if (m_stabilization == 2)
        stabilised = true;

    double heading = useBearing ? record.extra : attitude.heading;
    if (m_headingOffsetUsed)
        heading += m_headingOffset;

    const Math::RotationMatrix3 rotation(stabilised ? 0.0 : attitude.pitch,
        stabilised ? 0.0 : attitude.roll, noHeading ? 0.0 : heading, 0);
    double east = record.x;
    double north = record.y;
    double up = record.z;
    rotation.rotateToEnu(east, north, up);
    const double k = m_manager->unitScale();
    double scaleX = 1.0;
    double scaleY = 1.0;
    carrier->projectionScaleFactors(scaleX, scaleY);

    record.x = transceiver.x + east * k * scaleX;
    record.y = transceiver.y + north * k * scaleY;
    record.z = transceiver.z + up * k;
    record.height2 = up * k + height2;
    record.mode = 0;
    record.extra = 0.0;
    combineErrors(record, errorH, errorV);
    record.qualityFlags |= quality;
    return true;
}

} // namespace Tvl::MbeCalc
