#include "decode/kongsberg/ConfigPlacement.h"

#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/svp/SvpProfile.h"
#include "surveyconfig/systems/MultibeamModels.h"
#include "surveyconfig/vehicle/Vehicle.h"

namespace Tvl::Decode::KongsbergEM {

using namespace SurveyConfig;

int32_t placeOffset(
    Vehicle &vehicle, const QString &name, double forward, double starboard, double down)
{
    OffsetLocationList &offsets = vehicle.getOffsets();
    if (const OffsetLocation *found = findOffsetLocationAt(offsets, forward, starboard, down))
        return found->getId();
    const int32_t id = getMaxOffsetId(offsets) + 1;
    offsets.append(
        OffsetLocation(vehicle.getId(), id, name, Math::Point3D(forward, starboard, down)));
    return id;
}

int32_t nextSystemId(const Vehicle &vehicle)
{
    return vehicle.getSystems().getMaxSystemIdInList() + 1;
}

void placeHead(Vehicle &vehicle, TransducerSetup &head, const HeadPlacement &placement,
    int32_t manufacturer, int32_t modelCode)
{
    const double *tx = placement.tx;
    head.setOffsetId(placeOffset(vehicle, placement.txName, tx[0], tx[1], tx[2]));
    sMountingAngles txMounting;
    txMounting.pitch = tx[3];
    txMounting.roll = tx[4];
    txMounting.heading = tx[5];
    head.setTxMounting(txMounting);
    head.setRxMounting(txMounting);
    if (placement.separateRx) {
        const double *rx = placement.rx;
        head.setRxOffsetId(placeOffset(vehicle, placement.rxName, rx[0], rx[1], rx[2]));
        sMountingAngles rxMounting;
        rxMounting.pitch = rx[3];
        rxMounting.roll = rx[4];
        rxMounting.heading = rx[5];
        head.setRxMounting(rxMounting);
    }
    applyMultibeamHeadGeometry(head, manufacturer, modelCode);
}

void addRecordedProfile(
    SurveyConfiguration &configuration, const InstallationInfo &installation, bool positioned)
{
    SvpProfile profile;
    profile.setId(installation.profileId);
    profile.setTime(installation.profileTime);
    for (const auto &[depth, speed] : installation.profile)
        profile.addEntry(SvpEntry(depth, speed, 0.0));
    if (positioned) {
        profile.setPosition(installation.profileLongitude, installation.profileLatitude, 0.0);
        profile.setPosIsWgs84(true);
    }
    if (profile.entryCount() > 0)
        configuration.svpProfiles.addProfile(profile, true);
}

void appendVehicle(SurveyConfiguration &configuration, Vehicle vehicle)
{
    vehicle.removeUnusedOffsets();
    vehicle.updateDefaultShape();
    configuration.vehicles.append(vehicle);
}

} // namespace Tvl::Decode::KongsbergEM
