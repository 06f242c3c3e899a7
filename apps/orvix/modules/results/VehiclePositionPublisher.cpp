#include "modules/results/VehiclePositionPublisher.h"

#include "data/results/VehiclePosResult.h"
#include "math/IGeoTransform.h"
#include "mbecalc/nav/LeverArmTransform.h"
#include "mbecalc/nav/NavManager.h"
#include "mbecalc/nav/NavManagerCollection.h"
#include "mbecalc/nav/NavMarkers.h"
#include "mbecalc/tpu/ConfidenceLevel.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/vehicle/Vehicle.h"

using Tvl::MbeCalc::NavManager;
using Tvl::MbeCalc::NoNavValue;

namespace {

double orZero(double value)
{
    return value == NoNavValue ? 0.0 : value;
}

} // namespace

VehiclePositionPublisher::VehiclePositionPublisher(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration,
    Tvl::MbeCalc::NavManagerCollection &navigation)
    : m_configuration(configuration)
    , m_navigation(navigation)
{ }

void VehiclePositionPublisher::publish(
    NavManager &manager, int count, double now, std::vector<Tvl::Data::IData_Ptr> &outgoing)
{
    const std::vector<Tvl::MbeCalc::PositionRecord> &positions = manager.vehiclePositions();
    if (count <= 0 || static_cast<std::size_t>(count) >= positions.size())
        return;

    const int vehicleId = manager.vehicleId();
    const Tvl::SurveyConfig::ComputationSettings *computation
        = m_configuration.getComputationSettingsForVehicle(vehicleId);
    const Tvl::SurveyConfig::ComputationSettings &settings = manager.computationSettings();
    const double cmgLength = settings.positioning.CMGBufferLength;
    const double tideLength = settings.positioning.GpsTideBufferLength;
    const Tvl::SurveyConfig::OffsetLocationList &offsets = manager.vehicle().getOffsets();
    const Tvl::SurveyConfig::OffsetLocation *origin
        = Tvl::SurveyConfig::findOffsetLocationAtConst(offsets, Tvl::Math::Point3D(0.0, 0.0, 0.0));
    const double unitScale = manager.unitScale();

    // A copy: offering the offset positions runs other managers' intake.
    const std::vector<Tvl::MbeCalc::PositionRecord> newest(
        positions.end() - count, positions.end());
    for (const Tvl::MbeCalc::PositionRecord &position : newest) {
        auto result = std::make_shared<Tvl::Data::VehiclePosResult>();
        result->vehicleId = vehicleId;
        result->computationId = computation ? computation->getId() : 0;
        result->time = position.time;
        result->computeTime = now;
        result->scaleFactor = unitScale != 0.0 ? 1.0 / unitScale : 0.0;
        Tvl::Data::ProjectionFactors factors;
        manager.projectionScaleFactors(factors.scaleX, factors.scaleY);
        factors.convergence = manager.gridConvergence();
        result->scaleFactorX = factors.scaleX;
        result->scaleFactorY = factors.scaleY;
        result->gridConvergence = factors.convergence;
        result->status = position.qualityFlags;
        result->courseOverGround
            = orZero(manager.courseOverGround(true, position.time - cmgLength, position.time));
        result->speedOverGround = manager.speedOverGround(cmgLength);
        result->gpsTide = orZero(manager.meanGpsTide(position.time - tideLength, position.time));
        result->gpsTideWindow = tideLength;

        Tvl::MbeCalc::AttitudeRecord attitude;
        manager.interpolateAt(position.time, attitude);
        result->pitch = attitude.pitch;
        result->roll = attitude.roll;
        result->gridHeading = attitude.heading;
        result->heave = attitude.heave;

        Tvl::Math::Point3D geographic(position.x, position.y, position.z);
        if (!manager.transform() || !manager.transform()->inverseTransform(geographic))
            geographic = Tvl::Math::Point3D(0.0, 0.0, 0.0);
        const Tvl::Data::LeverArmTransform leverArms(
            attitude, position, geographic, factors, unitScale);
        const auto errorH
            = static_cast<float>(Tvl::MbeCalc::scaleUncertainty(position.errorH, ConfidenceLevel));
        const auto errorV = static_cast<float>(
            Tvl::MbeCalc::scaleUncertainty1D(position.errorV, ConfidenceLevel));
        for (const Tvl::SurveyConfig::OffsetLocation &location : offsets) {
            const bool isOrigin = origin != nullptr && origin->getId() == location.getId();
            Tvl::Data::VehicleOffsetPosition entry
                = leverArms.offsetPosition(location.getLocation(), location.getId(), isOrigin);
            entry.cogThu = errorH;
            entry.cogTvu = errorV;
            result->offsetPositions.push_back(entry);
            m_navigation.pushOffsetPosition(vehicleId, location.getId(), position.time,
                Tvl::Math::Point3D(entry.easting, entry.northing, entry.height), entry.heightWL,
                position.mode, position.qualityFlags);
        }
        outgoing.push_back(std::move(result));
    }
}
