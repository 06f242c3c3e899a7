#include "mbecalc/tpu/SystemTpuTable.h"

#include "math/IGeoTransform.h"
#include "math/ScalarMath.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/settings/TpuVocabulary.h"
#include "surveyconfig/systems/SystemMultibeam.h"

#include <cmath>

namespace Tvl::MbeCalc {

namespace {

using SurveyConfig::SurveyConfiguration;
using SurveyConfig::SystemBase;
using SurveyConfig::TpuParamGroup;

// One system's TPU group as the table reads it: no group means the sensor's
// own errors count and every parameter is 0.
class GroupReader
{
public:
    GroupReader(const SurveyConfig::TpuSetup &setup, std::int32_t systemId)
        : m_group(setup.getGroup(systemId))
    { }

    bool usesSensorErrors() const { return m_group ? m_group->improveOnline : true; }
    double value(std::int32_t id) const { return m_group ? m_group->getParameter(id) : 0.0; }
    double radians(std::int32_t id) const { return value(id) * Math::DegToRad; }
    double squared(std::int32_t id) const { return Math::sqr(value(id)); }
    double radiansSquared(std::int32_t id) const { return Math::sqr(radians(id)); }

private:
    const TpuParamGroup *m_group;
};

double unitScaleOf(const SurveyConfiguration &configuration)
{
    const double metresPerUnit = configuration.geodeticSettings.createGeoTransform()->linearUnits();
    // A system GDAL cannot read reports no sensible unit; stay in metres then.
    if (!std::isfinite(metresPerUnit) || metresPerUnit <= 0.0)
        return 1.0;
    return 1.0 / metresPerUnit;
}

const SurveyConfig::OffsetLocation *firstOffsetLocation(
    const SurveyConfiguration &configuration, const SystemBase *system)
{
    if (!system)
        return nullptr;
    const QList<std::int32_t> ids = system->getObservationOffsetIds();
    return ids.isEmpty() ? nullptr : configuration.getOffsetLocation(ids.first());
}

SystemTpuParameters parametersOf(const SurveyConfiguration &configuration, const SystemBase &system,
    const SurveyConfig::OffsetLocation &location)
{
    using namespace SurveyConfig;
    SystemTpuParameters p;
    p.vehicleId = location.getVehicleId();
    const ComputationSettings *found = configuration.getComputationSettingsForVehicle(p.vehicleId);
    const ComputationSettings settings = found ? *found : ComputationSettings();
    p.positionSystemId = settings.positioning.PositionSystemID;
    p.headingSystemId = settings.positioning.HeadingSystemID;
    p.pitchRollSystemId = settings.positioning.PitchRollSystemID;
    p.heightFromPositioning = settings.height.HeightMode != 3;

    const TpuSetup &setup = configuration.tpuSetup;
    const GroupReader own(setup, system.getId());
    p.systemSensorErrors = own.usesSensorErrors();
    p.beamWidthAcross = own.radians(TpuBeamWidthAcross);
    p.beamWidthAlong = own.radians(TpuBeamWidthAlong);
    p.phaseResolution = own.value(TpuPhaseSamplingResolution);
    p.rangeResolution = own.value(TpuRangeSamplingResolution);
    // Stored in milliseconds.
    p.pulseWidth = own.value(TpuPulseWidth) * 0.001;

    const GroupReader positioning(setup, p.positionSystemId);
    p.positionSensorErrors = positioning.usesSensorErrors();
    p.positionXYAccuracy2 = positioning.squared(TpuPositionAccuracyXY);
    p.positionZAccuracy2 = positioning.squared(TpuPositionAccuracyZ);

    const GroupReader heading(setup, p.headingSystemId);
    p.headingSensorErrors = heading.usesSensorErrors();
    p.headingAccuracy2 = heading.radiansSquared(TpuHeadingAccuracy);
    p.headingOffsetAccuracy2 = heading.radiansSquared(TpuHeadingOffsetAccuracy);

    const GroupReader motion(setup, p.pitchRollSystemId);
    p.pitchRollSensorErrors = motion.usesSensorErrors();
    p.rollAccuracy2 = motion.radiansSquared(TpuRollAccuracy);
    p.rollOffsetAccuracy2 = motion.radiansSquared(TpuRollOffsetAccuracy);
    p.pitchAccuracy2 = motion.radiansSquared(TpuPitchAccuracy);
    p.pitchOffsetAccuracy2 = motion.radiansSquared(TpuPitchOffsetAccuracy);
    p.heaveAccuracy2 = motion.squared(TpuHeaveAccuracyFixed);
    p.heavePercentage2 = motion.squared(TpuHeaveAccuracyPercentage);

    // Group 0 holds the survey's operational parameters.
    const GroupReader operational(setup, 0);
    p.svpAccuracy2 = operational.squared(TpuSvpAccuracy);
    p.ssvAccuracy2 = operational.squared(TpuSurfaceSvAccuracy);
    p.locationAccuracy2 = operational.squared(TpuOffsetAccuracy);

    const OffsetLocation *antenna
        = firstOffsetLocation(configuration, configuration.getSystem(p.positionSystemId));
    if (antenna) {
        p.leverArm = { location.getForward() - antenna->getForward(),
            location.getStarboard() - antenna->getStarboard(),
            location.getDown() - antenna->getDown() };
    }

    const auto *multibeam = dynamic_cast<const SystemMultibeam *>(&system);
    if (multibeam && multibeam->getTransducerCount() > 0) {
        const sMountingAngles angles = multibeam->getTransducer(0).getMountingAngles();
        p.mountingAngles = { angles.pitch * Math::DegToRad, angles.roll * Math::DegToRad,
            angles.heading * Math::DegToRad };
    }
    return p;
}

} // namespace

SystemTpuTable::SystemTpuTable(const SurveyConfig::SurveyConfiguration &configuration)
{
    build(configuration);
}

void SystemTpuTable::build(const SurveyConfig::SurveyConfiguration &configuration)
{
    m_unitScale = unitScaleOf(configuration);
    m_entries.clear();
    if (!configuration.isTpuEnabled())
        return;
    for (const SystemBase *system : configuration.getSoundingSystems(true)) {
        if (!system->isEnabled() || system->getKind() == SurveyConfig::SystemKindLaser)
            continue;
        const SurveyConfig::OffsetLocation *location = firstOffsetLocation(configuration, system);
        if (!location)
            continue;
        m_entries[system->getId()] = parametersOf(configuration, *system, *location);
    }
}

const SystemTpuParameters *SystemTpuTable::find(std::int32_t systemId) const
{
    const auto it = m_entries.find(systemId);
    return it == m_entries.end() ? nullptr : &it->second;
}

SystemTpuParameters *SystemTpuTable::find(std::int32_t systemId)
{
    const auto it = m_entries.find(systemId);
    return it == m_entries.end() ? nullptr : &it->second;
}

void SystemTpuTable::setEntry(std::int32_t systemId, const SystemTpuParameters &parameters)
{
    m_entries[systemId] = parameters;
}

} // namespace Tvl::MbeCalc
