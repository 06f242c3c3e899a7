#include "acquisition/drivers/DriverSystemCreation.h"

#include "acquisition/drivers/DriverSystemFlags.h"
#include "data/ObservationTypes.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/systems/SystemLaser.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/systems/SystemSbe.h"
#include "surveyconfig/systems/SystemTargets.h"
#include "surveyconfig/systems/SystemTime.h"
#include "surveyconfig/systems/SystemUsbl.h"
#include "surveyconfig/vehicle/Vehicle.h"

#include <algorithm>
#include <memory>

namespace Tvl::OrvixShared {

namespace {

using namespace SurveyConfig;
namespace Flags = DriverSystemFlags;

// The vehicle's locations that new systems are placed at; 0 where one is missing.
struct Locations
{
    int32_t reference = 0;
    int32_t highest = 0;
    int32_t lowest = 0;
};

int32_t idOf(const OffsetLocation *location)
{
    return location ? location->getId() : 0;
}

Locations locationsOf(const Vehicle &vehicle)
{
    const OffsetLocationList &offsets = vehicle.getOffsets();
    return { idOf(findOffsetLocationAt(offsets, 0.0, 0.0, 0.0)),
        idOf(findHighestOffsetLocation(offsets)), idOf(findLowestOffsetLocation(offsets)) };
}

bool hasFlag(const DriverSystemDef &definition, quint64 flag)
{
    return (definition.flags & flag) != 0;
}

bool listsType(const DriverSystemDef &definition, int32_t obsType)
{
    return std::any_of(definition.observations.begin(), definition.observations.end(),
        [obsType](const DriverSystemDef::Observation &entry) { return entry.obsType == obsType; });
}

// A system of the definition's kind and the location its observations take when
// the definition lists them.
struct NewSystem
{
    std::unique_ptr<SystemObservations> system;
    int32_t observationOffsetId = 0;
};

NewSystem createPositioning(const DriverSystemDef &definition, const Locations &at)
{
    auto system = std::make_unique<SystemPositioning>();
    system->setErrorObservationsEnabled(hasFlag(definition, Flags::ErrorObservations));
    system->setDiffAgeEnabled(hasFlag(definition, Flags::DiffAge));
    system->setOffsetId(at.highest);
    return { std::move(system), 0 };
}

NewSystem createMotion(const DriverSystemDef &definition, const Locations &at)
{
    auto system = std::make_unique<SystemMotion>();
    system->setErrorObservationsEnabled(hasFlag(definition, Flags::ErrorObservations));
    const bool attitude = !hasFlag(definition, Flags::NoAttitude);
    system->setObservationsEnabled(
        attitude, attitude, !hasFlag(definition, Flags::NoHeading), attitude);
    system->setSignConventions(hasFlag(definition, Flags::PitchPositive),
        !hasFlag(definition, Flags::RollNegative), !hasFlag(definition, Flags::HeaveNegative));
    system->setHeaveDelay(0.0);
    system->setOffsetId(at.reference);
    return { std::move(system), 0 };
}

NewSystem createAuxiliary(const DriverSystemDef &definition, const Locations &at)
{
    auto system = std::make_unique<SystemAuxiliary>();
    const bool heaveNegative = hasFlag(definition, Flags::DelayedHeaveNegative);
    for (const DriverSystemDef::Observation &entry : definition.observations) {
        ObservationDef observation(false, entry.obsType, entry.name, entry.unitCode, at.reference);
        observation.setSlotId(entry.slotId);
        if (heaveNegative
            && (entry.obsType == ObsDelayedHeave || entry.obsType == ObsRealTimeHeave))
            observation.setScaleFactor(-1.0);
        system->addObservation(observation);
    }
    return { std::move(system), at.reference };
}

NewSystem createMultibeam(const Locations &at)
{
    auto system = std::make_unique<SystemMultibeam>();
    for (int i = 0; i < system->getTransducerCount(); ++i)
        system->getTransducer(i).setOffsetId(at.lowest);
    return { std::move(system), 0 };
}

NewSystem createSingleBeam(const DriverSystemDef &definition, const Locations &at)
{
    auto system = std::make_unique<SystemSbe>();
    if (listsType(definition, ObsSbeUsedDraft))
        system->setUsedDraftEnabled(true);
    if (listsType(definition, ObsSbeUsedSV))
        system->setUsedSvEnabled(true);
    system->setOffsetId(at.lowest);
    return { std::move(system), at.lowest };
}

template <typename System> NewSystem createPlaced(int32_t offsetId, int32_t observationOffsetId)
{
    auto system = std::make_unique<System>();
    system->setOffsetId(offsetId);
    return { std::move(system), observationOffsetId };
}

NewSystem createOfKind(const DriverSystemDef &definition, const Locations &at)
{
    switch (definition.systemKind) {
    case SystemKindPosition:
        return createPositioning(definition, at);
    case SystemKindMotion:
        return createMotion(definition, at);
    case SystemKindAuxiliary:
        return createAuxiliary(definition, at);
    case SystemKindMultibeam:
        return createMultibeam(at);
    case SystemKindSinglebeam:
        return createSingleBeam(definition, at);
    case SystemKindTime:
        return createPlaced<SystemTime>(at.highest, 0);
    case SystemKindUsbl:
        return createPlaced<SystemUsbl>(at.reference, 0);
    case SystemKindLaser:
        return createPlaced<SystemLaser>(at.lowest, 0);
    case SystemKindTargets:
        return createPlaced<SystemTargets>(at.reference, at.reference);
    default:
        return {};
    }
}

// The listed observations alone are enabled, each with the entry's unit and slot.
void applyObservationList(
    SystemObservations &system, const DriverSystemDef &definition, int32_t offsetId)
{
    for (ObservationDef &observation : system.getObservations()) {
        observation.setEnabled(false);
        observation.setSlotId(0);
        observation.setOffsetId(offsetId);
    }
    for (const DriverSystemDef::Observation &entry : definition.observations) {
        ObservationDef *observation = system.findObservation(entry.obsType);
        if (!observation)
            continue;
        observation->setUnitCode(entry.unitCode);
        observation->setEnabled(true);
        observation->setSlotId(entry.slotId);
        observation->setOffsetId(offsetId);
    }
}

QString systemName(const DriverSystemDef &definition, int32_t channelId, const QString &channelName)
{
    if (channelId == 0)
        return definition.name;
    const QString channel = channelName.isEmpty() ? QString::number(channelId) : channelName;
    return definition.name + QLatin1Char('[') + channel + QLatin1Char(']');
}

} // namespace

void createSystemsFromDefinitions(SurveyConfig::Vehicle &vehicle, int32_t deviceId,
    int32_t &nextSystemId, const QList<DriverSystemDef> &definitions)
{
    for (const DriverSystemDef &definition : definitions) {
        QList<DriverSystemDef::Channel> channels = definition.channels;
        if (channels.isEmpty())
            channels.append({ 0, QStringLiteral("0") });
        int count = channels.size();
        // A one-channel definition yields up to two systems; the editor narrows it
        // to the chosen channel before it gets here.
        if (definition.channelMode == DriverSystemDef::OneChannel)
            count = std::min(count, 2);
        for (int i = 0; i < count; ++i) {
            createSystemFromDefinition(vehicle, deviceId, nextSystemId, definition,
                channels.at(i).id, channels.at(i).name);
        }
    }
}

int32_t createSystemFromDefinition(SurveyConfig::Vehicle &vehicle, int32_t deviceId,
    int32_t &nextSystemId, const DriverSystemDef &definition, int32_t channelId,
    const QString &channelName)
{
    NewSystem created = createOfKind(definition, locationsOf(vehicle));
    if (!created.system)
        return 0;

    SystemObservations &system = *created.system;
    const int32_t id = nextSystemId + 1;
    nextSystemId = id;
    system.setId(id);
    system.setName(systemName(definition, channelId, channelName));
    system.setDeviceId(deviceId);
    system.setSlotId(channelId);
    if (!definition.observations.isEmpty())
        applyObservationList(system, definition, created.observationOffsetId);

    vehicle.getSystems().append(SystemBase_Ptr(std::move(created.system)));
    return id;
}

} // namespace Tvl::OrvixShared
