#include "surveyconfig/Creator.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/systems/SystemSbe.h"

namespace Tvl::SurveyConfig {

namespace {

// "<base>" alone, or "<base><n>" when there are several.
QString numberedName(const QString &base, int n, int count)
{
    return count > 1 ? base + QString::number(n) : base;
}

SystemMotion makeMotion(int32_t id, const QString &name, int32_t offsetId)
{
    SystemMotion motion;
    motion.setId(id);
    motion.setName(name);
    motion.setSignConventions(false, true, true);
    motion.setObservationsEnabled(true, true, true, true);
    motion.setHeaveDelay(0.0);
    motion.setOffsetId(offsetId);
    return motion;
}

} // namespace

Creator::Creator(
    int32_t lastVehicleId, int32_t lastSystemId, int32_t lastDeviceId, int32_t lastOffsetId)
    : m_lastVehicleId(lastVehicleId)
    , m_lastSystemId(lastSystemId)
    , m_lastDeviceId(lastDeviceId)
    , m_lastOffsetId(lastOffsetId)
{ }

Creator::Creator(const SurveyConfiguration &configuration)
    : Creator(configuration.getMaxVehicleId(), configuration.getMaxSystemId(),
        configuration.getMaxDeviceId(), configuration.getMaxOffsetId())
{ }

Creator::~Creator() = default;

OffsetLocation Creator::makeOffset(
    const Vehicle &vehicle, const QString &name, double forward, double starboard, double down)
{
    return OffsetLocation(
        vehicle.getId(), nextOffsetId(), name, Math::Point3D(forward, starboard, down));
}

Vehicle Creator::createBasicVehicle(const QString &name)
{
    Vehicle vehicle;
    vehicle.setId(nextVehicleId());
    vehicle.setName(name);
    vehicle.setType(eVehicleType::Vessel);
    vehicle.getOffsets().append(makeOffset(vehicle, QStringLiteral("COG"), 0, 0, 0));
    vehicle.getOffsets().append(makeOffset(vehicle, QStringLiteral("GPS"), -1, -1, -2));
    vehicle.getOffsets().append(makeOffset(vehicle, QStringLiteral("Echosounder"), 3, 0, 1));
    return vehicle;
}

Vehicle Creator::createVehicleSetup(const QString &name)
{
    return createVehicleSetup(name, 1, 1, 1, MbeManufacturerGeneric, MbeModelGenericCombined);
}

Vehicle Creator::createVehicleSetup(const QString &name, int positioningCount, int motionCount,
    int multibeamCount, int32_t manufacturer, int32_t model)
{
    Vehicle vehicle;
    vehicle.setId(nextVehicleId());

    // All four ids are taken whichever locations the counts keep.
    const OffsetLocation cog = makeOffset(vehicle, QStringLiteral("COG"), 0, 0, 0);
    const OffsetLocation gps = makeOffset(vehicle, QStringLiteral("GPS"), 1, 6, 10);
    const OffsetLocation mbe = makeOffset(vehicle, QStringLiteral("MBE"), -3, -2, -1);
    const OffsetLocation mbe2 = makeOffset(vehicle, QStringLiteral("MBE2"), -3, -2, -1);
    vehicle.getOffsets().append(cog);
    if (positioningCount > 0)
        vehicle.getOffsets().append(gps);
    if (multibeamCount > 0)
        vehicle.getOffsets().append(mbe);
    if (multibeamCount > 1)
        vehicle.getOffsets().append(mbe2);

    vehicle.setName(name);
    vehicle.setType(eVehicleType::Vessel);

    for (int i = 1; i <= positioningCount; ++i) {
        SystemPositioning positioning;
        positioning.setId(nextSystemId());
        positioning.setName(numberedName(QStringLiteral("GPS"), i, positioningCount));
        positioning.setOffsetId(gps.getId());
        vehicle.getSystems().append(positioning.clone());
    }
    for (int j = 1; j <= motionCount; ++j) {
        const SystemMotion motion = makeMotion(
            nextSystemId(), numberedName(QStringLiteral("Motion"), j, motionCount), cog.getId());
        vehicle.getSystems().append(motion.clone());
    }
    for (int k = 1; k <= multibeamCount; ++k) {
        SystemMultibeam multibeam(manufacturer, model);
        multibeam.setId(nextSystemId());
        multibeam.setName(numberedName(QStringLiteral("Multibeam"), k, multibeamCount));
        if (multibeam.getTransducerCount() > 0) {
            TransducerSetup &head = multibeam.getTransducer(0);
            head.setOffsetId(k == 1 ? mbe.getId() : mbe2.getId());
            sMountingAngles angles;
            angles.pitch = 1.0;
            angles.roll = 2.0;
            angles.heading = -3.0;
            angles.extra = 0;
            head.setMountingAngles(angles);
            head.setName(QStringLiteral("TD"));
        }
        // The observations follow the heads just changed.
        multibeam.renumberObservations();
        vehicle.getSystems().append(multibeam.clone());
    }
    return vehicle;
}

Vehicle Creator::createSingleBeamVehicle(const QString &name, bool gridCoordinates)
{
    Vehicle vehicle;
    vehicle.setId(nextVehicleId());
    const OffsetLocation cog = makeOffset(vehicle, QStringLiteral("COG"), 0, 0, 0);
    const OffsetLocation gps = makeOffset(vehicle, QStringLiteral("GPS"), 1, 6, -10);
    const OffsetLocation sbe = makeOffset(vehicle, QStringLiteral("SBE"), -3, -2, 1);
    vehicle.getOffsets() << cog << gps << sbe;
    vehicle.setName(name);
    vehicle.setType(eVehicleType::Vessel);

    SystemPositioning positioning;
    positioning.setId(nextSystemId());
    positioning.setCoordinateMode(gridCoordinates ? SystemPositioning::CoordinatesGrid
                                                  : SystemPositioning::CoordinatesGeographic);
    positioning.setName(QStringLiteral("GPS"));
    positioning.setOffsetId(gps.getId());
    vehicle.getSystems().append(positioning.clone());

    const SystemMotion motion = makeMotion(nextSystemId(), QStringLiteral("Motion"), cog.getId());
    vehicle.getSystems().append(motion.clone());

    SystemSbe echosounder;
    echosounder.setId(nextSystemId());
    echosounder.setName(QStringLiteral("Echosounder"));
    echosounder.setOffsetId(m_lastOffsetId);
    vehicle.getSystems().append(echosounder.clone());

    vehicle.updateDefaultShape();
    return vehicle;
}

SurveyConfiguration Creator::createConfiguration(const QString &name)
{
    SurveyConfiguration configuration;
    configuration.vehicles.append(createBasicVehicle(name));
    const Vehicle &vehicle = configuration.vehicles.last();
    configuration.computationSettings.push_back(
        *vehicle.createUtils()->createDefaultComputationSettings(true, 1));
    return configuration;
}

} // namespace Tvl::SurveyConfig
