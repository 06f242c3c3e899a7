#pragma once

#include "math/Point3D.h"
#include "surveyconfig/SystemCollection.h"

#include "surveyconfig/settings/AnchorHandlingSetup.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <set>

namespace Tvl::SurveyConfig {

class SurveyConfiguration;
class SystemAuxiliary;
class SystemPositioning;
class SystemUsbl;

// What createPositionAndMotionSystems made; 0 for anything it did not make.
struct GeneratedSystemIds
{
    int32_t positioningSystemId = 0;
    int32_t motionSystemId = 0;
    int32_t offsetId = 0;
    int32_t vehicleId = 0;
    int32_t positioningSlotId = 0;
    int32_t motionSlotId = 0;
};

// Operations across the vehicles, systems, locations and settings of one
// document: repairs after loading, generated systems, the split of multi-head
// multibeams and the order of linked vehicles. Holds only the reference to
// the document and must not outlive it. Returned system pointers point into
// the document and stay valid while its system lists do not change.
class SurveyConfigurationUtils
{
public:
    explicit SurveyConfigurationUtils(SurveyConfiguration &document);
    virtual ~SurveyConfigurationUtils();

    SurveyConfigurationUtils(const SurveyConfigurationUtils &) = delete;
    SurveyConfigurationUtils &operator=(const SurveyConfigurationUtils &) = delete;

    // Moves each system to the vehicle that holds most of its locations.
    void relinkSystemsToOffsetVehicles();
    // Observations whose location exists nowhere take the vehicle's location
    // at 0, 0, 0, when it has one.
    void assignCogToUnknownOffsets();
    void removeSystemsWithoutDevice();
    // One system per head for every multibeam with more than one head; true
    // when any was split.
    bool splitMultiHeadMultibeams();

    // Positioning and motion systems for a trajectory, flagged as generated.
    // A slot id of -1 asks for a fresh one.
    GeneratedSystemIds createPositionAndMotionSystems(const QString &name, int32_t vehicleId,
        bool createPositioning, bool geographic, bool createMotion, const Math::Point3D &location,
        int32_t positioningSlotId, int32_t motionSlotId);
    bool removeGeneratedSystems();
    bool hasGeneratedSystems() const;
    void addDefaultSvpProfile();

    // 0 without systems.
    int32_t getMaxSlotId() const;
    QString getFirstVehicleName() const;
    QList<int32_t> getSoundingSystemIds(bool withSingleBeam) const;
    QList<int32_t> getDredgeToolVehicleIds(bool onlyWithEnabledSettings) const;
    // Per vehicle, the positioning systems that share a location.
    QList<QList<SystemPositioning *>> getPositioningGroups(bool differentModesOnly) const;

    // Auxiliary systems measuring a range to a location of the vehicle; a
    // system is listed once per such range observation.
    QList<SystemAuxiliary *> getRangeSystemsTo(int32_t vehicleId, bool onlyEnabled) const;
    // Each system at most once.
    QList<SystemAuxiliary *> getDeltaAttitudeSystemsTo(
        int32_t vehicleId, bool heading, bool pitchRoll) const;
    // USBL systems whose beacon sits on the vehicle.
    QList<SystemUsbl *> getUsblSystemsTo(int32_t vehicleId, bool onlyEnabled) const;

    // The vehicle the given one takes its position from; 0 for none.
    int32_t getReferenceVehicleId(int32_t vehicleId) const;
    // Ascending; the vehicle itself is left out, so loops of references end.
    QList<int32_t> getReferenceVehicles(int32_t vehicleId) const;
    QList<int32_t> getDependentVehicles(int32_t vehicleId) const;
    // Every dependent vehicle after its reference; vehicles whose reference
    // never gets into the order are left out.
    QList<int32_t> getVehicleComputationOrder() const;

    // Copies the source's vehicles (without systems) and devices (with the
    // systems they feed) into this document under fresh ids, keeping the links
    // between them. The source's systems are renumbered on the way, so pass a
    // configuration that is discarded afterwards. With renaming, a name
    // already used here gets a number.
    void importVehiclesAndDevices(SurveyConfiguration &source, const std::set<int32_t> &vehicleIds,
        const std::set<int32_t> &deviceIds, bool makeNamesUnique);
    // The largest vehicle (along its outline's x axis) as barge with its
    // locations as fairleads, the other vessels as tugs, the generic
    // observations as anchor states.
    AnchorHandlingSetup createDefaultAnchorSetup(int maxAnchors) const;

private:
    SurveyConfiguration &m_document;
};

// Appends a clone of the system.
void appendSystemCopy(SystemCollection &list, const SystemBase &system);

// The model of one head of a multi-head multibeam model; other models map to
// themselves.
int32_t singleHeadMultibeamModel(int32_t model);

} // namespace Tvl::SurveyConfig
