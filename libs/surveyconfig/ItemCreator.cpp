/*
 * Lists the data items a survey configuration can deliver, each with ids, a data kind, an item
 * type and a display name. For most groups it builds an empty sample result, fills in just the
 * ids, asks it for its item ids and then names them after the system, offset location or object
 * they belong to. Observations, custom items and alerts have no such sample, so their entries are
 * put together directly. getItems joins the groups picked by the bit mask, and createResultItems
 * can add further groups itself through its flags. The list is built anew from the configuration
 * on each call.
 */
#include "surveyconfig/ItemCreator.h"

#include "data/IData.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMbeBs.h"
#include "data/results/AnchorStatusContainer.h"
#include "data/results/DetectedObject.h"
#include "data/results/DredgeResult.h"
#include "data/results/FixResult.h"
#include "data/results/GridStatus.h"
#include "data/results/LineOffsetResult.h"
#include "data/results/LoggerStatus.h"
#include "data/results/PingResult.h"
#include "data/results/VehiclePosResult.h"
#include "surveyconfig/ItemTypeNames.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemObservations.h"

#include <algorithm>
#include <map>

namespace Tvl::SurveyConfig {

namespace {

// Data kinds of the entries the creator fills in itself.
constexpr qint32 KindObservation = 1;
constexpr qint32 KindCustomItem = 107;
constexpr qint32 KindAlertStatus = 506;

constexpr qint32 ItemAlertFlag = 220;
constexpr qint32 ItemAlertState = 221;

// Footprint uncertainties, offered only with TPU.
constexpr qint32 ItemFootprintThu = 616;
// createResultItems takes this type and the one above out of the ping items when TPU is off.
constexpr qint32 ItemFootprintTvu = 617;

// Lets the data class itself say which items it offers, so this list follows the class without a
// second table here.
std::vector<Data::ItemId> itemIdsOf(const Data::IData &item)
{
    std::vector<Data::ItemId> ids;
    item.getItemIds(ids);
    return ids;
}

void append(std::vector<Data::ItemId> &list, const std::vector<Data::ItemId> &more)
{
    list.insert(list.end(), more.begin(), more.end());
}

// Erases one entry at most and leaves the list alone when the type is absent. The order of the
// other items stays as it was.
void removeFirstOfType(std::vector<Data::ItemId> &items, qint32 itemType)
{
    const auto it = std::find_if(items.begin(), items.end(),
        [itemType](const Data::ItemId &item) { return item.itemType == itemType; });
    if (it != items.end())
        items.erase(it);
}

// Leaves the third id at its default; entries made here are told apart by the first two ids, the
// kind and the type.
Data::ItemId makeItem(
    qint32 firstId, qint32 secondId, qint32 dataKind, qint32 itemType, const QString &name)
{
    Data::ItemId item;
    item.firstId = firstId;
    item.secondId = secondId;
    item.dataKind = dataKind;
    item.itemType = itemType;
    item.name = name;
    return item;
}

bool isSoundingKind(int32_t kind)
{
    return kind == SystemKindSinglebeam || kind == SystemKindMultibeam || kind == SystemKindLaser;
}

// Picks the observations that lead to a ping result. A sounding system may hold others as well,
// such as multibeam backscatter, which give none.
bool isSoundingObservation(int32_t obsType)
{
    return obsType == ObsSbeDepth || obsType == ObsMbeBathymetry || obsType == ObsLaser;
}

} // namespace

ItemCreator::ItemCreator(const SurveyConfiguration &configuration)
    : m_configuration(configuration)
{ }

ItemCreator::~ItemCreator() = default;

std::vector<Data::ItemId> ItemCreator::getItems(uint32_t groups) const
{
    // Groups are appended in a fixed order, whatever the mask, and a mask without a known bit
    // gives an empty list.
    std::vector<Data::ItemId> items;
    if (groups & GroupRawData)
        append(items, createRawDataItems());
    // The false flags keep line offset, status and alert items out of this group. They have bits
    // of their own below, and a mask with several bits would otherwise list them twice. Custom
    // items are left out as well.
    if (groups & GroupResults)
        append(items, createResultItems(false, false, false, false));
    if (groups & GroupLineOffset)
        append(items, createLineOffsetItems());
    if (groups & GroupStatus)
        append(items, createStatusItems());
    if (groups & GroupAlerts)
        append(items, createAlertItems());
    return items;
}

std::vector<Data::ItemId> ItemCreator::createRawDataItems() const
{
    // Serves both as name lookup and as filter, since only enabled systems are entered.
    std::map<int32_t, QString> systemNames;
    for (const Vehicle &vehicle : m_configuration.vehicles) {
        for (const SystemBase_Ptr &system : vehicle.getSystems()) {
            if (system->isEnabled())
                systemNames[system->getId()] = system->getName();
        }
    }

    std::vector<Data::ItemId> items;
    for (const ObservationDef *observation : m_configuration.getObservations(true)) {
        const int32_t type = observation->getObsType();
        // Multibeam and laser values come from their raw items below.
        if (type == ObsMbeBathymetry || type == ObsMbeBackscatter || type == ObsLaser)
            continue;
        const auto name = systemNames.find(observation->getSystemId());
        // The observation belongs to a system that is disabled or not on a vehicle, so it is not
        // offered.
        if (name == systemNames.end())
            continue;
        // The observation's id is the first id and its type the item type. The observation
        // "Heading" of a system "Gyro" is shown as "Gyro - Heading".
        items.push_back(makeItem(observation->getId(), 0, KindObservation, type,
            name->second + QStringLiteral(" - ") + observation->getName()));
    }

    for (const Vehicle &vehicle : m_configuration.vehicles) {
        for (const SystemBase_Ptr &system : vehicle.getSystems()) {
            if (!system->isEnabled() || system->getKind() != SystemKindMultibeam)
                continue;
            // Only systems that carry an observation list can be asked for one; the cast gives
            // null for the others.
            const auto *withObservations = dynamic_cast<const SystemObservations *>(system.get());
            if (withObservations == nullptr)
                continue;
            const ObservationDefList &observations = withObservations->getObservations();
            for (const ObservationDef &observation : observations) {
                // Stays empty for observation types other than bathymetry and backscatter, so the
                // naming and appending below then do nothing.
                std::vector<Data::ItemId> ids;
                if (observation.getObsType() == ObsMbeBathymetry)
                    ids = itemIdsOf(Data::RawDataMbe(system->getId(), observation.getId()));
                else if (observation.getObsType() == ObsMbeBackscatter)
                    ids = itemIdsOf(Data::RawDataMbeBs(system->getId(), observation.getId()));
                nameItems(system->getName(), ids);
                append(items, ids);
            }
        }
    }
    return items;
}

std::vector<Data::ItemId> ItemCreator::createResultItems(
    bool lineOffset, bool gridAndLogger, bool customItems, bool alerts) const
{
    std::vector<Data::ItemId> items;
    // Read once, as it applies to the pings of all vehicles alike.
    const bool withTpu = m_configuration.isTpuEnabled();
    for (const Vehicle &vehicle : m_configuration.vehicles) {
        // The computed position of the vehicle and of each of its offset locations.
        if (const ComputationSettings *computation
            = m_configuration.getComputationSettingsForVehicle(vehicle.getId())) {
            // A vehicle without computation settings gets no position items, but its sounding
            // systems are still listed below.
            Data::VehiclePosResult position;
            position.vehicleId = vehicle.getId();
            position.computationId = computation->getId();
            for (const OffsetLocation &location : vehicle.getOffsets()) {
                Data::VehicleOffsetPosition entry;
                entry.offsetId = location.getId();
                // The location at zero offset is marked as the reference.
                entry.isReference = location.isZero();
                position.offsetPositions.push_back(entry);
            }
            std::vector<Data::ItemId> ids = itemIdsOf(position);
            // Position items are named by offset location, so nameItems with its single prefix
            // would not do.
            nameVehicleItems(vehicle.getName(), ids);
            append(items, ids);
        }
        for (const SystemBase_Ptr &system : vehicle.getSystems()) {
            if (!system->isEnabled() || !isSoundingKind(system->getKind()))
                continue;
            const auto *withObservations = dynamic_cast<const SystemObservations *>(system.get());
            if (withObservations == nullptr)
                continue;
            const ObservationDefList &observations = withObservations->getObservations();
            for (const ObservationDef &observation : observations) {
                // One ping sample is made per sounding observation, so a system with two of them
                // gets two sets of items, told apart by observation id but with the same names.
                if (!isSoundingObservation(observation.getObsType()))
                    continue;
                Data::PingResult ping;
                ping.systemId = system->getId();
                ping.observationId = observation.getId();
                std::vector<Data::ItemId> ids = itemIdsOf(ping);
                // Must come before the append, while the list holds the items of this ping alone.
                if (!withTpu) {
                    removeFirstOfType(ids, ItemFootprintThu);
                    removeFirstOfType(ids, ItemFootprintTvu);
                }
                nameItems(system->getName(), ids);
                append(items, ids);
            }
        }
    }

    // Each detection setting is listed with its own id as source; the vehicles play no part here.
    for (const ObjectDetectionSettings &detection : m_configuration.objectDetectionSettings) {
        Data::DetectedObject object;
        object.sourceId = detection.getId();
        std::vector<Data::ItemId> ids = itemIdsOf(object);
        nameItems(detection.getName(), ids);
        append(items, ids);
    }
    for (const DredgeSettings &dredge : m_configuration.dredgeSettings) {
        Data::DredgeResult result;
        result.toolId = dredge.VehicleID;
        std::vector<Data::ItemId> ids = itemIdsOf(result);
        // The vehicle may be absent from the configuration. The prefix is then empty, and the
        // items carry the bare type name.
        const Vehicle *tool = m_configuration.getVehicle(dredge.VehicleID);
        nameItems(tool ? tool->getName() : QString(), ids);
        append(items, ids);
    }
    {
        // The fix items depend on no setting, so even an empty configuration offers them.
        std::vector<Data::ItemId> ids = itemIdsOf(Data::FixResult());
        nameItems(QString(), ids);
        append(items, ids);
    }
    if (customItems)
        append(items, createCustomItemItems());
    if (m_configuration.isAnchorHandlingEnabled()) {
        for (const AnchorEntry &anchor : m_configuration.anchorHandlingSetup.anchors) {
            // Each anchor gets a container of its own. One container for all would return a mixed
            // list, and nameItems would give every item the same anchor name.
            Data::AnchorStatusContainer container;
            Data::AnchorStatus status;
            status.anchorId = anchor.id;
            status.valueA = anchor.bargeId;
            container.anchors.push_back(status);
            std::vector<Data::ItemId> ids = itemIdsOf(container);
            nameItems(anchor.name, ids);
            append(items, ids);
        }
    }
    // The optional groups are added last, so the flags do not change the order of the items before
    // them, apart from the custom items, which precede the anchors.
    if (alerts)
        append(items, createAlertItems());
    if (lineOffset)
        append(items, createLineOffsetItems());
    if (gridAndLogger)
        append(items, createStatusItems());
    return items;
}

std::vector<Data::ItemId> ItemCreator::createCustomItemItems() const
{
    std::vector<Data::ItemId> items;
    for (const auto &[id, custom] : m_configuration.customItems.getItemMap()) {
        // An entry without a type offers nothing, even if it has enabled outputs.
        if (custom.type == CustomItemSettings::TypeNone)
            continue;
        // Whether the name stands alone depends on all outputs, offered or not.
        const bool single = custom.outputs.size() == 1;
        for (const CustomItemOutput &output : custom.outputs) {
            if (!output.enabled)
                continue;
            // With the outputs "Min" and "Max" of an item "Depth", of which only "Min" is enabled,
            // the one entry is named "Depth-Min". Switching "Max" on or off therefore does not
            // rename "Min".
            const QString name
                = single ? custom.name : custom.name + QLatin1Char('-') + output.name;
            // The pair of custom item id and output id identifies the value.
            items.push_back(makeItem(id, output.id, KindCustomItem, output.type, name));
        }
    }
    return items;
}

std::vector<Data::ItemId> ItemCreator::createLineOffsetItems() const
{
    std::vector<Data::ItemId> items = itemIdsOf(Data::LineOffsetResult());
    nameItems(QString(), items);
    return items;
}

std::vector<Data::ItemId> ItemCreator::createStatusItems() const
{
    std::vector<Data::ItemId> items = itemIdsOf(Data::GridStatus());
    // Both sets are joined before naming, since neither has an owner to name it after.
    append(items, itemIdsOf(Data::LoggerStatus()));
    nameItems(QString(), items);
    return items;
}

std::vector<Data::ItemId> ItemCreator::createAlertItems() const
{
    std::vector<Data::ItemId> items;
    const std::vector<AlertDef> &alerts = m_configuration.alertSetup.alerts;
    // Without alerts the two general entries below are left out too.
    if (alerts.empty())
        return items;
    // The general entries use id 0 and the others their alert's id. Three alerts give eight items:
    // these two and two for each alert.
    items.push_back(
        makeItem(0, 0, KindAlertStatus, ItemAlertFlag, QStringLiteral("<Any Alert Flag>")));
    items.push_back(
        makeItem(0, 0, KindAlertStatus, ItemAlertState, QStringLiteral("<First Alert State>")));
    for (const AlertDef &alert : alerts) {
        items.push_back(makeItem(alert.id, 0, KindAlertStatus, ItemAlertState,
            QStringLiteral("Alert State - ") + alert.itemText));
        items.push_back(makeItem(alert.id, 0, KindAlertStatus, ItemAlertFlag,
            QStringLiteral("Alert Flag - ") + alert.itemText));
    }
    return items;
}

void ItemCreator::nameItem(const QString &prefix, Data::ItemId &item)
{
    const QString typeName = observationTypeName(item.itemType);
    // An empty prefix also drops the separator, so a name never starts with " - " for lack of an
    // owner.
    item.name = prefix.isEmpty() ? typeName : prefix + QStringLiteral(" - ") + typeName;
}

void ItemCreator::nameItems(const QString &prefix, std::vector<Data::ItemId> &items)
{
    for (Data::ItemId &item : items)
        nameItem(prefix, item);
}

void ItemCreator::nameVehicleItems(
    const QString &vehicleName, std::vector<Data::ItemId> &items) const
{
    // The third id is looked up as an offset location. Where one is found, its name replaces the
    // vehicle's: an item at "GPS" starts with "GPS - ", while an item without a location starts
    // with the vehicle name.
    for (Data::ItemId &item : items) {
        const OffsetLocation *location = m_configuration.getOffsetLocation(item.thirdId);
        const QString prefix = location != nullptr ? location->getName() : vehicleName;
        item.name = prefix + QStringLiteral(" - ") + observationTypeName(item.itemType);
    }
}

} // namespace Tvl::SurveyConfig
