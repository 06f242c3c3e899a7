#pragma once

#include "data/IData.h"
#include "math/IGeoTransform.h"
#include "mbecalc/nav/INavManagerAccess.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace Tvl::Math {
struct Point3D;
}

namespace Tvl::SurveyConfig {
class ComputationSettings;
class SurveyConfiguration;
class VehicleCollection;
} // namespace Tvl::SurveyConfig

namespace Tvl::MbeCalc {

class NavManager;
struct PositionRecord;

// One vehicle's manager in the collection.
struct NavManagerEntry
{
    std::shared_ptr<NavManager> manager;
    std::set<int> systemIds;
    // The manager stored something since the marks were last cleared.
    bool updated = false;
};

// The navigation managers of all vehicles of a survey configuration, in the
// order in which they must be updated (every vehicle after the one it is
// positioned from). Hands data items to every manager and offset positions
// to the vehicles positioned from them. Used from one thread.
class NavManagerCollection : public INavManagerAccess
{
public:
    NavManagerCollection();
    ~NavManagerCollection() override;
    NavManagerCollection(const NavManagerCollection &) = delete;
    NavManagerCollection &operator=(const NavManagerCollection &) = delete;

    NavManager *getNavManager(int vehicleId) override;

    NavManagerEntry *findEntry(int vehicleId);
    NavManagerEntry *findEntryBySystem(int systemId);
    std::vector<NavManagerEntry> &entries() { return m_entries; }
    const std::vector<NavManagerEntry> &entries() const { return m_entries; }
    int size() const { return int(m_entries.size()); }
    // Drops every manager with what it holds (its buffers, the transform); init makes them again.
    void clear() { releaseEntries(); }

    // One manager per vehicle in computation order; vehicles that are not
    // in that order get none. True when any entry results.
    bool init(const SurveyConfig::SurveyConfiguration &configuration,
        const Math::IGeoTransform_Ptr &transform, bool transformAll);
    bool initFrom(const SurveyConfig::VehicleCollection &vehicles,
        const std::vector<SurveyConfig::ComputationSettings> &computationSettings,
        const Math::IGeoTransform_Ptr &transform, bool transformAll);
    // Sets every manager up again from changed settings, keeping its data,
    // transform and vehicle. False (and nothing changed) when the vehicles
    // do not match the entries; init is then needed.
    bool reconfigure(const SurveyConfig::SurveyConfiguration &configuration);
    void setOptions(std::uint32_t options);

    bool addData(const Data::IData_Ptr &item);
    bool addDataList(const std::vector<Data::IData_Ptr> &items);
    void clearUpdateMarks();
    bool hasUpdates() const;
    NavManagerEntry *firstUpdatedEntry();

    // A computed position of vehicle vehicleId's offset location, offered to
    // every other vehicle's manager.
    bool pushOffsetPosition(int vehicleId, int offsetId, double time, const Math::Point3D &position,
        double height2, std::int32_t mode, std::uint16_t qualityFlags);
    bool pushOffsetPosition(int vehicleId, int offsetId, const PositionRecord &record);
    // Offers every linked position again from the vehicle positions held,
    // then rebuilds every manager.
    void resolveVehicleLinks();
    void resetAll(bool releaseMemory);
    // The first position item of each manager's own positioning system
    // updates its grid convergence and scale factors.
    void updateProjections(const std::vector<Data::IData_Ptr> &items);

    int primaryPositionCount() const;
    int attitudeRecordCount() const;
    int headingRecordCount() const;

private:
    void releaseEntries();
    void reorder(const SurveyConfig::SurveyConfiguration &configuration);

    std::vector<NavManagerEntry> m_entries;
};

} // namespace Tvl::MbeCalc
