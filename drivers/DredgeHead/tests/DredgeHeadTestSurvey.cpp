/*
 * Builds the small survey that the worker and widget tests share, so that their expected bounds,
 * heights and list entries follow from the offsets here.
 */
#include "DredgeHeadTestSurvey.h"

#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/systems/SystemMultibeam.h"

using namespace Tvl::SurveyConfig;

namespace DredgeHeadTest {

SurveyConfiguration makeSurvey()
{
    SurveyConfiguration config;
    Vehicle vehicle;
    vehicle.setId(1);
    vehicle.setName(QStringLiteral("Dredger"));
    vehicle.setType(eVehicleType::Vessel);
    // Offsets are given as forward, starboard, down, while the worker reports x starboard, y
    // forward, z up: the transducer's (1, 0, 2) becomes (0, 1, -2).
    const auto offset
        = [&](int id, const char *name, double forward, double starboard, double down) {
              vehicle.getOffsets().append(OffsetLocation(
                  1, id, QString::fromLatin1(name), Tvl::Math::Point3D(forward, starboard, down)));
          };
    offset(10, "Reference", 0.0, 0.0, 0.0);
    offset(transducerOffsetId, "Transducer", 1.0, 0.0, 2.0);
    offset(21, "Head port", 3.0, -2.0, 5.0);
    offset(22, "Head starboard", 3.0, 2.0, 5.0);
    offset(23, "Head outer", 3.0, 2.5, 5.0);

    SystemMultibeam multibeam(MbeManufacturerGeneric, MbeModelGenericCombined);
    multibeam.setName(QStringLiteral("Multibeam"));
    multibeam.getTransducer(0).setOffsetId(transducerOffsetId);
    multibeam.setId(multibeamId);
    multibeam.renumberObservations();
    // The vehicle gets a clone, so the system's name, offset and id must be set before this.
    vehicle.getSystems().append(multibeam.clone());
    config.vehicles.append(vehicle);
    return config;
}

} // namespace DredgeHeadTest
