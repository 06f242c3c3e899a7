#include "modules/LineOffsetHandling.h"

#include "lineplanning/LinePlanningHandling.h"
#include "shared/SurveyConfigFromMessage.h"

#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/settings/RemotingSettings.h"
#include "acquisition/timing/ClockAccess.h"
#include "data/results/LoggerStatus.h"
#include "data/results/VehiclePosResult.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <cmath>

namespace {

constexpr double positionInterval = 0.05;

} // namespace

LineOffsetHandling::LineOffsetHandling(LinePlanningHandling *service)
    : m_service(service ? service : &LinePlanningHandling::instance())
    , m_secondsSinceStartup(&Tvl::OrvixShared::clockSecondsSinceStartup)
    , m_currentTime(&Tvl::OrvixShared::currentClockTime)
{
    connect(m_service, &LinePlanningHandling::planningChanged, this,
        &LineOffsetHandling::onPlanningChanged);
}

LineOffsetHandling::~LineOffsetHandling() = default;

void LineOffsetHandling::setClocks(Clock secondsSinceStartup, Clock currentTime)
{
    m_secondsSinceStartup = std::move(secondsSinceStartup);
    m_currentTime = std::move(currentTime);
}

QVector<qint32> LineOffsetHandling::subscribedKinds() const
{
    return { 101 };
}

bool LineOffsetHandling::isClient() const
{
    return m_settings.Remoting.role == Tvl::OrvixShared::RemotingSettings::RoleClient;
}

void LineOffsetHandling::onPlanningChanged(int changeFlags)
{
    if (changeFlags == 0)
        return;
    m_computation.setLines(m_service->getActiveLine(), m_service->getActiveLineWithTransit(),
        m_service->isLineReversed());
    m_computation.compute(m_result, m_secondsSinceStartup());
    publish(false);
}

void LineOffsetHandling::onSurveyConfiguration(const Tvl::OrvixShared::Message_SurveyConfig *item)
{
    if (!item)
        return;
    Tvl::SurveyConfig::SurveyConfiguration_Ptr configuration = surveyConfigFromMessage(*item);
    if (!configuration || (m_configuration && !m_configuration->differsFrom(*configuration)))
        return;
    m_configuration = std::move(configuration);
    if (updateSteeredLocation())
        publish(false);
}

void LineOffsetHandling::onGlobalSettings(const Tvl::OrvixShared::GlobalSettings *item)
{
    if (!item)
        return;
    m_settings = *item;
    if (updateSteeredLocation())
        publish(false);
}

void LineOffsetHandling::onLoggerStatus(const Tvl::Data::LoggerStatus *item)
{
    if (!item || isClient())
        return;
    m_recording = item->state == 1 || item->state == 2;
    m_computation.setRecording(m_recording);
}

bool LineOffsetHandling::updateSteeredLocation()
{
    const Tvl::SurveyConfig::OffsetLocation *location = m_configuration
        ? m_configuration->getOffsetLocation(m_settings.SteeredLocationID)
        : nullptr;
    const qint32 vehicleId = location ? location->getVehicleId() : 0;
    const qint32 id = location ? location->getId() : 0;
    const QString name = location ? location->getName() : QString();
    if (vehicleId == m_steeredVehicleId && id == m_result.offsetId && name == m_result.offsetName)
        return false;
    m_steeredVehicleId = vehicleId;
    m_result.offsetId = id;
    m_result.offsetName = name;
    return true;
}

void LineOffsetHandling::onVehiclePosResult(const Tvl::Data::VehiclePosResult *item)
{
    if (!item || isClient())
        return;
    const bool changed = m_steeredVehicleId == 0 && updateSteeredLocation();
    const Tvl::Data::VehicleOffsetPosition *position
        = item->getOffsetPosition(m_settings.SteeredLocationID);
    if (item->vehicleId == m_steeredVehicleId && position) {
        Tvl::Data::LineOffsetResult &r = m_result;
        r.vehicleId = item->vehicleId;
        r.offsetFlag = item->status == 0;
        r.offsetEasting = position->easting;
        r.offsetNorthing = position->northing;
        r.offsetHeight = position->height;
        r.offsetValue1 = position->latitude;
        r.offsetValue2 = position->longitude;
        r.offsetValue3 = position->ellipsoidHeight;
        r.offsetGridHeading = item->gridHeading;
        r.offsetSog = item->speedOverGround;
        r.offsetCmg = item->courseOverGround;
        r.offsetValue4 = item->gridConvergence;
        r.offsetScale1 = item->scaleFactor;
        r.offsetScale2 = item->scaleFactorX;
        r.offsetScale3 = item->scaleFactorY;
        r.time = item->time;
        m_computation.compute(r, m_secondsSinceStartup());
        publish(true);
    } else if (changed) {
        publish(true);
    }
}

void LineOffsetHandling::publish(bool positionUpdate)
{
    if (isClient())
        return;
    if (positionUpdate) {
        if (std::fabs(m_result.time - m_lastPositionTime) < positionInterval)
            return;
        m_lastPositionTime = m_result.time;
    }
    if (m_result.time == 0.0)
        m_result.time = m_currentTime();
    sendItem(std::make_shared<Tvl::Data::LineOffsetResult>(m_result));
}
