#include "mbecalc/nav/PosSourceLayback.h"

#include "math/Point3D.h"
#include "mbecalc/nav/INavManagerAccess.h"
#include "mbecalc/nav/NavManager.h"
#include "mbecalc/nav/PositionRecord.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemAuxiliary.h"

#include <cmath>

namespace Tvl::MbeCalc {

namespace {

constexpr int Layback3D = 3;
constexpr int Layback2D = 4;

} // namespace

void PosSourceLayback::init(NavManager *navManager, int systemId, int,
    const SurveyConfig::SurveyConfiguration &configuration)
{
    m_manager = navManager;
    m_systemId = 0;
    m_towPoint.reset();
    m_towedLocation.reset();
    m_cmgBufferLength = DefaultCmgBufferLength;
    m_positionType = 0;

    const auto *system
        = dynamic_cast<const SurveyConfig::SystemAuxiliary *>(configuration.getSystem(systemId));
    if (system == nullptr)
        return;
    m_systemId = system->getId();
    const SurveyConfig::ObservationDef *cable = system->findObservation(SurveyConfig::ObsRange);
    if (cable == nullptr)
        return;
    const auto *towPoint = configuration.getOffsetLocation(cable->getOffsetId());
    const auto *towed = configuration.getOffsetLocation(cable->getOffsetId2());
    if (towPoint == nullptr || towed == nullptr)
        return;
    m_towPoint = *towPoint;
    m_towedLocation = *towed;

    if (const auto *towSettings
        = configuration.getComputationSettingsForVehicle(towPoint->getVehicleId()))
        m_cmgBufferLength = towSettings->positioning.CMGBufferLength;
    if (const auto *towedSettings
        = configuration.getComputationSettingsForVehicle(towed->getVehicleId()))
        m_positionType = towedSettings->positioning.PositionType;
}

int PosSourceLayback::matchesLocation(int offsetId) const
{
    return isValid() && offsetId == m_towPoint.getId() ? StoreAsOwnPosition : NoMatch;
}

bool PosSourceLayback::isValid() const
{
    return m_systemId != 0 && m_towPoint.getId() != 0 && m_towedLocation.getId() != 0;
}

bool PosSourceLayback::completePosition(PositionRecord &record)
{
    if (m_manager == nullptr)
        return false;
    const double t = record.time;
    double cable = 0.0;
    if (!m_manager->rangeAt(t, cable))
        return false;
    INavManagerAccess *access = m_manager->access();
    NavManager *tow = access ? access->getNavManager(linkedVehicleId()) : nullptr;
    if (tow == nullptr)
        return false;
    const double course = tow->courseOverGround(true, t - m_cmgBufferLength, t);

    double drop = 0.0;
    double layback = 0.0;
    if (m_positionType == Layback3D) {
        double depth = 0.0;
        if (!m_manager->draftAt(t, depth, nullptr))
            depth = 0.0;
        drop = depth + record.height2;
        const double horizontalSquared = cable * cable - drop * drop;
        layback = horizontalSquared > 0.0 ? std::sqrt(horizontalSquared) : 0.0;
    } else if (m_positionType == Layback2D) {
        drop = record.height2;
        layback = cable;
    }

    const double scale = tow->scaleFactorAt(Math::Point3D(record.x, record.y, 0.0));
    const Math::Point3D body = Math::Point3D::polarPoint(
        Math::Point3D(record.x, record.y, record.z), layback * scale, course + 180.0);
    record.x = body.x;
    record.y = body.y;
    record.z -= drop;
    record.height2 -= drop;
    return true;
}

} // namespace Tvl::MbeCalc
