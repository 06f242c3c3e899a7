#include "mbecalc/nav/NavManagerCollection.h"

#include "data/raw/RawDataPos.h"
#include "math/Point3D.h"
#include "mbecalc/nav/NavManager.h"
#include "mbecalc/nav/PosSource.h"
#include "mbecalc/nav/PositionRecord.h"
#include "mbecalc/nav/VehicleRelations.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <algorithm>

namespace Tvl::MbeCalc {

namespace {

std::set<int> systemIdsOf(const SurveyConfig::Vehicle &vehicle)
{
    const std::vector<int32_t> ids = vehicle.getSystems().getSystemIds();
    return std::set<int>(ids.begin(), ids.end());
}

} // namespace

NavManagerCollection::NavManagerCollection() = default;

NavManagerCollection::~NavManagerCollection()
{
    releaseEntries();
}

void NavManagerCollection::releaseEntries()
{
    // A manager kept alive elsewhere must not reach back into a collection
    // that is gone.
    for (NavManagerEntry &entry : m_entries)
        entry.manager->setAccess(nullptr);
    m_entries.clear();
}

NavManager *NavManagerCollection::getNavManager(int vehicleId)
{
    NavManagerEntry *entry = findEntry(vehicleId);
    return entry ? entry->manager.get() : nullptr;
}

NavManagerEntry *NavManagerCollection::findEntry(int vehicleId)
{
    const auto it = std::find_if(
        m_entries.begin(), m_entries.end(), [vehicleId](const NavManagerEntry &entry) {
            return entry.manager->vehicleId() == vehicleId;
        });
    return it == m_entries.end() ? nullptr : &*it;
}

NavManagerEntry *NavManagerCollection::findEntryBySystem(int systemId)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
        [systemId](const NavManagerEntry &entry) { return entry.systemIds.count(systemId) != 0; });
    return it == m_entries.end() ? nullptr : &*it;
}

bool NavManagerCollection::init(const SurveyConfig::SurveyConfiguration &configuration,
    const Math::IGeoTransform_Ptr &transform, bool transformAll)
{
    releaseEntries();
    for (const SurveyConfig::Vehicle &vehicle : configuration.vehicles) {
        NavManagerEntry entry;
        entry.manager = std::make_shared<NavManager>(this);
        // A manager whose set-up is incomplete is kept: its look-ups fail.
        entry.manager->init(vehicle.getId(), configuration, transform, transformAll);
        entry.systemIds = systemIdsOf(vehicle);
        m_entries.push_back(std::move(entry));
    }
    reorder(configuration);
    return !m_entries.empty();
}

bool NavManagerCollection::initFrom(const SurveyConfig::VehicleCollection &vehicles,
    const std::vector<SurveyConfig::ComputationSettings> &computationSettings,
    const Math::IGeoTransform_Ptr &transform, bool transformAll)
{
    const SurveyConfig::SurveyConfiguration configuration(vehicles, computationSettings, {});
    return init(configuration, transform, transformAll);
}

void NavManagerCollection::reorder(const SurveyConfig::SurveyConfiguration &configuration)
{
    std::vector<NavManagerEntry> ordered;
    for (int vehicleId : VehicleRelations(configuration).computationOrder()) {
        const auto it = std::find_if(
            m_entries.begin(), m_entries.end(), [vehicleId](const NavManagerEntry &entry) {
                return entry.manager && entry.manager->vehicleId() == vehicleId;
            });
        if (it != m_entries.end())
            ordered.push_back(std::move(*it));
    }
    for (NavManagerEntry &entry : m_entries) {
        if (entry.manager)
            entry.manager->setAccess(nullptr);
    }
    m_entries = std::move(ordered);
}

bool NavManagerCollection::reconfigure(const SurveyConfig::SurveyConfiguration &configuration)
{
    const std::size_t count = m_entries.size();
    if (std::size_t(configuration.vehicles.size()) != count
        || configuration.computationSettings.size() != count)
        return false;
    // Each manager keeps serving its own vehicle, so its buffers stay right.
    for (const NavManagerEntry &entry : m_entries) {
        if (configuration.getVehicle(entry.manager->vehicleId()) == nullptr)
            return false;
    }
    for (NavManagerEntry &entry : m_entries) {
        NavManager &manager = *entry.manager;
        const Math::IGeoTransform_Ptr transform = manager.transform();
        manager.init(manager.vehicleId(), configuration, transform, manager.transformAll());
        entry.systemIds = systemIdsOf(*configuration.getVehicle(manager.vehicleId()));
    }
    reorder(configuration);
    return true;
}

void NavManagerCollection::setOptions(std::uint32_t options)
{
    for (NavManagerEntry &entry : m_entries)
        entry.manager->setOptions(options);
}

bool NavManagerCollection::addData(const Data::IData_Ptr &item)
{
    bool stored = false;
    for (NavManagerEntry &entry : m_entries) {
        if (entry.manager->addData(item)) {
            entry.updated = true;
            stored = true;
        }
    }
    return stored;
}

bool NavManagerCollection::addDataList(const std::vector<Data::IData_Ptr> &items)
{
    bool stored = false;
    for (const Data::IData_Ptr &item : items)
        stored = addData(item) || stored;
    return stored;
}

void NavManagerCollection::clearUpdateMarks()
{
    for (NavManagerEntry &entry : m_entries)
        entry.updated = false;
}

bool NavManagerCollection::hasUpdates() const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
        [](const NavManagerEntry &entry) { return entry.updated; });
}

NavManagerEntry *NavManagerCollection::firstUpdatedEntry()
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
        [](const NavManagerEntry &entry) { return entry.updated; });
    return it == m_entries.end() ? nullptr : &*it;
}

bool NavManagerCollection::pushOffsetPosition(int vehicleId, int offsetId, double time,
    const Math::Point3D &position, double height2, std::int32_t mode, std::uint16_t qualityFlags)
{
    PositionRecord record;
    record.time = time;
    record.x = position.x;
    record.y = position.y;
    record.z = position.z;
    record.height2 = height2;
    record.mode = mode;
    record.qualityFlags = qualityFlags;
    return pushOffsetPosition(vehicleId, offsetId, record);
}

bool NavManagerCollection::pushOffsetPosition(
    int vehicleId, int offsetId, const PositionRecord &record)
{
    bool accepted = false;
    for (NavManagerEntry &entry : m_entries) {
        if (entry.manager->vehicleId() == vehicleId)
            continue;
        if (entry.manager->addLinkedPosition(vehicleId, offsetId, record)) {
            entry.updated = true;
            accepted = true;
        }
    }
    return accepted;
}

void NavManagerCollection::resolveVehicleLinks()
{
    for (std::size_t i = 1; i < m_entries.size(); ++i) {
        NavManager &manager = *m_entries[i].manager;
        const PosSource *source = manager.positionSource();
        if (source == nullptr)
            continue;
        const int linkedId = source->linkedVehicleId();
        const SurveyConfig::OffsetLocation target = source->targetLocation();
        NavManagerEntry *linkedEntry = findEntry(linkedId);
        if (target.getId() == 0 || linkedEntry == nullptr || linkedEntry->manager.get() == &manager)
            continue;
        NavManager &linked = *linkedEntry->manager;
        const std::vector<PositionRecord> positions = linked.vehiclePositions();
        for (const PositionRecord &vehicle : positions) {
            AttitudeRecord attitude;
            Math::Point3D location = target.getLocation();
            double height2 = 0.0;
            std::uint16_t quality = 0;
            float errorH = 0.0f;
            float errorV = 0.0f;
            if (!linked.offsetPositionAt(
                    vehicle.time, attitude, location, height2, quality, errorH, errorV))
                continue;
            PositionRecord record;
            record.time = vehicle.time;
            record.x = location.x;
            record.y = location.y;
            record.z = location.z;
            record.height2 = height2;
            record.mode = vehicle.mode;
            record.qualityFlags = vehicle.qualityFlags;
            manager.addLinkedPosition(linkedId, target.getId(), record);
        }
    }
    for (NavManagerEntry &entry : m_entries)
        entry.manager->rebuild();
}

void NavManagerCollection::resetAll(bool releaseMemory)
{
    for (NavManagerEntry &entry : m_entries)
        entry.manager->reset(releaseMemory);
}

void NavManagerCollection::updateProjections(const std::vector<Data::IData_Ptr> &items)
{
    for (NavManagerEntry &entry : m_entries) {
        NavManager &manager = *entry.manager;
        const PosSource *source = manager.positionSource();
        if (source == nullptr || !source->isValid() || source->systemId() == 0)
            continue;
        for (const Data::IData_Ptr &item : items) {
            const auto *position = dynamic_cast<const Data::RawDataPos *>(item.get());
            if (position == nullptr || position->getSourceId() != source->systemId())
                continue;
            manager.updateProjection(position->getPosition(), !position->isGeographic());
            break;
        }
    }
}

int NavManagerCollection::primaryPositionCount() const
{
    int count = 0;
    for (const NavManagerEntry &entry : m_entries)
        count += int(entry.manager->primaryPositions().size());
    return count;
}

int NavManagerCollection::attitudeRecordCount() const
{
    int count = 0;
    for (const NavManagerEntry &entry : m_entries)
        count += int(entry.manager->attitudeRecords().size());
    return count;
}

int NavManagerCollection::headingRecordCount() const
{
    int count = 0;
    for (const NavManagerEntry &entry : m_entries)
        count += int(entry.manager->headingRecords().size());
    return count;
}

} // namespace Tvl::MbeCalc
