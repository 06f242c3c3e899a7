#include "modules/alerts/Alert_ResultTimeOut.h"

#include "data/results/PingResult.h"
#include "data/results/VehiclePosResult.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemBase.h"
#include "surveyconfig/vehicle/Vehicle.h"

#include <algorithm>

namespace {
constexpr double maximumAge = 999.0;
constexpr qint32 positionErrorFlags = Tvl::Data::VehiclePosResult::StatusXyError
    | Tvl::Data::VehiclePosResult::StatusZError | Tvl::Data::VehiclePosResult::StatusQualityError;
} // namespace

Alert_ResultTimeOut::Alert_ResultTimeOut()
    : Alert(Type, false, 0.0, true, 3.0)
{ }

Alert_Ptr Alert_ResultTimeOut::clone() const
{
    return std::make_shared<Alert_ResultTimeOut>(*this);
}

AlertItemList Alert_ResultTimeOut::selectableItems(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration) const
{
    AlertItemList items;
    for (const Tvl::SurveyConfig::Vehicle &vehicle : configuration.vehicles)
        items.add(vehicle.getName(), vehicle.getId());
    return items;
}

bool Alert_ResultTimeOut::processData(const Tvl::Data::IData &item, const Formatter_Ptr &)
{
    if (const auto *position = dynamic_cast<const Tvl::Data::VehiclePosResult *>(&item)) {
        if (m_definition.dataId != QString::number(position->vehicleId))
            return false;
        m_lastPositionTime = position->getTimeTag();
        m_positionArrival = arrivalNow(m_lastPositionTime);
        m_positionOk = (position->status & positionErrorFlags) == 0;
        m_positionStatus = position->statusText();
        return true;
    }
    if (const auto *ping = dynamic_cast<const Tvl::Data::PingResult *>(&item)) {
        const auto system = m_soundingSystems.find(ping->systemId);
        if (system == m_soundingSystems.end())
            return false;
        // Arrival time: a ping's own time may lag by the system's latency.
        system->second.lastResultTime = clockNow();
        system->second.arrival = arrivalNow(system->second.lastResultTime);
        return true;
    }
    return false;
}

Alert_ResultTimeOut::Arrival Alert_ResultTimeOut::arrivalNow(double dataTime) const
{
    return Arrival { true, steadyNow(), clockNow() - dataTime };
}

double Alert_ResultTimeOut::ageOf(const Arrival &arrival) const
{
    if (!arrival.seen)
        return maximumAge;
    return std::min(steadyNow() - arrival.steadyTime + arrival.ageOnArrival, maximumAge);
}

Tvl::OrvixShared::AlertStatusEntry Alert_ResultTimeOut::update(double now)
{
    Tvl::OrvixShared::AlertStatusEntry entry;
    entry.state = Tvl::OrvixShared::AlertStatusEntry::StateNoData;
    entry.lastDataTime = m_lastPositionTime;
    if (!m_itemValid) {
        entry.state = Tvl::OrvixShared::AlertStatusEntry::StateInvalid;
        return stamped(entry, now);
    }
    const double positionAge = ageOf(m_positionArrival);
    if (outsideLimits(positionAge)) {
        entry.state = 1;
        entry.value = positionAge;
        entry.valueText = QStringLiteral("No Pos ") + QString::number(positionAge, 'f', 1)
            + QStringLiteral("s");
        return stamped(entry, now);
    }
    for (const auto &[id, system] : m_soundingSystems) {
        const double age = ageOf(system.arrival);
        if (outsideLimits(age)) {
            entry.state = 1;
            entry.value = age;
            entry.valueText = system.name + QLatin1Char(' ') + QString::number(age, 'f', 1)
                + QStringLiteral("s");
            return stamped(entry, now);
        }
    }
    if (m_positionOk) {
        entry.state = 0;
        entry.valueText = QStringLiteral("OK");
    } else {
        entry.state = 1;
        entry.valueText = m_positionStatus;
    }
    return stamped(entry, now);
}

void Alert_ResultTimeOut::configure(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, bool)
{
    m_soundingSystems.clear();
    m_lastPositionTime = 0.0;
    m_positionArrival = Arrival();
    const Tvl::SurveyConfig::Vehicle *vehicle = configuration.getVehicle(dataIdNumber());
    m_vehicleId = vehicle ? vehicle->getId() : 0;
    if (!vehicle)
        return;
    for (const auto &system : vehicle->getSystems()) {
        if (system && system->producesSoundings() && system->isEnabled())
            m_soundingSystems[system->getId()]
                = SoundingSystem { system->getName(), 0.0, Arrival() };
    }
}
