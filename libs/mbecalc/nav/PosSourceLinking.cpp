#include "mbecalc/nav/PosSourceLinking.h"

#include "mbecalc/nav/AttitudeRecord.h"
#include "mbecalc/nav/INavManagerAccess.h"
#include "mbecalc/nav/NavManager.h"
#include "mbecalc/nav/PositionRecord.h"
#include "surveyconfig/SurveyConfiguration.h"

namespace Tvl::MbeCalc {

namespace {

constexpr int VehicleLinking = 5;

} // namespace

void PosSourceLinking::init(NavManager *navManager, int, int vehicleId,
    const SurveyConfig::SurveyConfiguration &configuration)
{
    m_manager = navManager;
    m_to.reset();
    m_from.reset();

    const auto *settings = configuration.getComputationSettingsForVehicle(vehicleId);
    if (configuration.getVehicle(vehicleId) == nullptr || settings == nullptr
        || settings->positioning.PositionType != VehicleLinking)
        return;
    const auto *to = configuration.getOffsetLocation(settings->vehicleLink.ToLocationID);
    const auto *from = configuration.getOffsetLocation(settings->vehicleLink.FromLocationID);
    if (to == nullptr || from == nullptr)
        return;
    m_to = *to;
    m_from = *from;
}

int PosSourceLinking::matchesLocation(int offsetId) const
{
    return isValid() && offsetId == m_to.getId() ? StoreAsOwnPosition : NoMatch;
}

bool PosSourceLinking::completePosition(PositionRecord &record)
{
    if (m_manager == nullptr)
        return false;
    INavManagerAccess *access = m_manager->access();
    NavManager *parent = access ? access->getNavManager(linkedVehicleId()) : nullptr;
    if (parent == nullptr)
        return false;
    AttitudeRecord attitude;
    Math::Point3D position = m_to.getLocation();
    double height2 = 0.0;
    std::uint16_t quality = 0;
    float errorH = 0.0f;
    float errorV = 0.0f;
    if (!parent->offsetPositionAt(
            record.time, attitude, position, height2, quality, errorH, errorV))
        return false;
    record.x = position.x;
    record.y = position.y;
    record.z = position.z;
    record.qualityFlags = quality;
    record.height2 = height2;
    combineErrors(record, errorH, errorV);
    return true;
}

} // namespace Tvl::MbeCalc
