#include "decode/geoswath/GeoSwathRDFConfigReader.h"

#include "data/ObservationTypes.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/systems/MultibeamModels.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/vehicle/Vehicle.h"

namespace Tvl::Decode {

using namespace SurveyConfig;

namespace {

constexpr int32_t origin = 1;
constexpr int32_t portHead = 3;
constexpr int32_t starboardHead = 4;
constexpr int32_t metreUnitCode = 100;
constexpr int32_t speedUnitCode = 200;

template <typename System> void append(Vehicle &vehicle, System &system)
{
    system.setId(vehicle.getSystems().getMaxSystemIdInList() + 1);
    vehicle.getSystems().append(system.clone());
}

void placeHead(TransducerSetup &head, int32_t slot, double roll, int32_t offsetId)
{
    head.setSlotId(slot);
    sMountingAngles mounting;
    mounting.roll = roll;
    head.setTxMounting(mounting);
    head.setRxMounting(mounting);
    head.setTxOffsetId(offsetId);
    head.setRxOffsetId(offsetId);
}

void addAuxiliary(Vehicle &vehicle, const QString &name, int32_t type, const QString &observation,
    int32_t unitCode, int32_t slot)
{
    SystemAuxiliary auxiliary;
    auxiliary.setName(name);
    ObservationDef definition(true, type, unitCode, origin);
    definition.setName(observation);
    definition.setSlotId(0);
    auxiliary.addObservation(definition);
    auxiliary.setSlotId(slot);
    append(vehicle, auxiliary);
}

} // namespace

GeoSwathRDFConfigReader::GeoSwathRDFConfigReader(const QByteArray * /*fileHeader*/) { }

GeoSwathRDFConfigReader::~GeoSwathRDFConfigReader() = default;

std::shared_ptr<SurveyConfiguration> GeoSwathRDFConfigReader::read() const
{
    auto configuration = std::make_shared<SurveyConfiguration>();
    Vehicle vehicle;
    vehicle.setId(1);
    vehicle.setName(QStringLiteral("GeoSwath Vehicle"));
    vehicle.setType(eVehicleType::Vessel);
    OffsetLocationList &offsets = vehicle.getOffsets();
    offsets.append(OffsetLocation(1, origin, QStringLiteral("COG"), Math::Point3D(0, 0, 0)));
    offsets.append(OffsetLocation(1, 2, QStringLiteral("GPS"), Math::Point3D(0, 0, -0.001)));
    offsets.append(
        OffsetLocation(1, portHead, QStringLiteral("TD-Port"), Math::Point3D(0, -0.1, 0)));
    offsets.append(
        OffsetLocation(1, starboardHead, QStringLiteral("TD-Stbd"), Math::Point3D(0, 0.1, 0)));

    SystemPositioning positioning;
    positioning.setName(QStringLiteral("PosENH"));
    positioning.setCoordinateMode(2);
    positioning.setSlotId(0);
    positioning.setOffsetId(origin);
    append(vehicle, positioning);

    SystemMultibeam multibeam(MbeManufacturerGeneric, MbeModelGenericCombinedDual);
    multibeam.setName(QStringLiteral("GeoSwath"));
    if (multibeam.getTransducerCount() >= 2) {
        placeHead(multibeam.getTransducer(0), 0, 60.0, portHead);
        placeHead(multibeam.getTransducer(1), 1, -60.0, starboardHead);
    }
    append(vehicle, multibeam);

    SystemMotion motion;
    motion.setName(QStringLiteral("MRU"));
    motion.setSlotId(0);
    motion.setObservationsEnabled(true, true, false, true);
    motion.setSignConventions(true, true, true);
    motion.setOffsetId(origin);
    append(vehicle, motion);

    SystemMotion gyro;
    gyro.setName(QStringLiteral("Gyro"));
    gyro.setSlotId(1);
    gyro.setObservationsEnabled(false, false, true, false);
    gyro.setOffsetId(origin);
    append(vehicle, gyro);

    addAuxiliary(vehicle, QStringLiteral("Draft (from Heave)"), ObsDraft, QStringLiteral("draft"),
        metreUnitCode, 1);
    addAuxiliary(vehicle, QStringLiteral("MiniSVS"), ObsSoundVelocity, QStringLiteral("MiniSVS"),
        speedUnitCode, 0);

    vehicle.removeUnusedOffsets();
    vehicle.updateDefaultShape();
    configuration->vehicles.append(vehicle);
    return configuration;
}

} // namespace Tvl::Decode
