#include "TestSurvey.h"

#include "data/ObservationTypes.h"
#include "surveyconfig/systems/SystemLaser.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/systems/SystemSbe.h"

using namespace Tvl::SurveyConfig;

namespace EngineTest {

EsProcessingSettings &TestSurvey::settings(int systemId)
{
    return *config.getEsProcessingSettings(systemId);
}

TransducerSetup &TestSurvey::head()
{
    return dynamic_cast<SystemMultibeam *>(config.getSystem(multibeamId))->getTransducer(0);
}

TestSurvey makeSurvey(const SurveyPlan &plan)
{
    TestSurvey survey;
    Vehicle vehicle;
    vehicle.setId(TestSurvey::vehicleId);
    vehicle.setName(QStringLiteral("Ship"));
    vehicle.setType(eVehicleType::Vessel);
    const auto offset = [&](int id, const char *name, const Lever &lever) {
        vehicle.getOffsets().append(
            OffsetLocation(TestSurvey::vehicleId, id, QString::fromLatin1(name),
                Tvl::Math::Point3D(lever.forward, lever.starboard, lever.down)));
    };
    offset(TestSurvey::referenceOffsetId, "Reference", Lever());
    offset(TestSurvey::antennaOffsetId, "Antenna", plan.antenna);
    offset(TestSurvey::transducerOffsetId, "Transducer", plan.transducer);

    SystemPositioning positioning;
    positioning.setId(TestSurvey::positioningId);
    positioning.setName(QStringLiteral("GNSS"));
    positioning.setOffsetId(TestSurvey::antennaOffsetId);
    positioning.setCoordinateMode(plan.geographic ? SystemPositioning::CoordinatesGeographic
                                                  : SystemPositioning::CoordinatesGrid);
    vehicle.getSystems().append(positioning.clone());

    SystemMotion motion;
    motion.setId(TestSurvey::motionId);
    motion.setName(QStringLiteral("Motion"));
    motion.setObservationsEnabled(true, true, true, true);
    motion.setOffsetId(TestSurvey::referenceOffsetId);
    vehicle.getSystems().append(motion.clone());

    SystemMultibeam multibeam(MbeManufacturerGeneric, MbeModelGenericCombined);
    multibeam.setName(QStringLiteral("Multibeam"));
    TransducerSetup &head = multibeam.getTransducer(0);
    head.setOffsetId(TestSurvey::transducerOffsetId);
    head.setTxMounting(plan.mounting);
    head.setRxMounting(plan.mounting);
    multibeam.setId(TestSurvey::multibeamId);
    multibeam.renumberObservations();
    survey.bathymetryId = multibeam.findObservation(ObsMbeBathymetry)->getId();
    vehicle.getSystems().append(multibeam.clone());

    std::vector<int> sounding { TestSurvey::multibeamId };
    if (plan.withSbeAndLaser) {
        SystemSbe sbe;
        sbe.setName(QStringLiteral("Echosounder"));
        sbe.setId(TestSurvey::sbeId);
        sbe.setOffsetId(TestSurvey::transducerOffsetId);
        sbe.renumberObservations();
        survey.sbeDepthId = sbe.findObservation(ObsSbeDepth)->getId();
        vehicle.getSystems().append(sbe.clone());

        SystemLaser laser;
        laser.setName(QStringLiteral("Scanner"));
        laser.setId(TestSurvey::laserId);
        laser.setOffsetId(TestSurvey::transducerOffsetId);
        laser.renumberObservations();
        survey.laserObservationId = laser.getObservations().first().getId();
        vehicle.getSystems().append(laser.clone());
        sounding.push_back(TestSurvey::sbeId);
        sounding.push_back(TestSurvey::laserId);
    }
    survey.config.vehicles.append(vehicle);

    ComputationSettings computation;
    computation.setId(1);
    computation.VehicleID = TestSurvey::vehicleId;
    computation.positioning.PositionSystemID = TestSurvey::positioningId;
    computation.positioning.PositionType = 1;
    computation.positioning.PitchRollSystemID = TestSurvey::motionId;
    computation.positioning.HeadingSystemID = TestSurvey::motionId;
    computation.height.HeightMode = 1;
    computation.height.HeaveObsID = 0;
    computation.height.DraftMode = 1;
    computation.height.ManualDraft = plan.draft;
    computation.posQuality.OverallEnabled = false;
    survey.config.computationSettings.push_back(computation);

    for (int id : sounding) {
        EsProcessingSettings settings;
        settings.resetToDefaults(survey.config.getSystem(id)->getKind());
        settings.setId(id);
        settings.disableAllBlocking();
        survey.config.esProcessingSettings.push_back(settings);
    }
    return survey;
}

} // namespace EngineTest
