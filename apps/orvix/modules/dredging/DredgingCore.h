#pragma once

#include "math/Point3D.h"
#include "modules/dredging/DredgeEntry.h"
#include "modules/dredging/ObservationValue.h"
#include "modules/dredging/ToolAttitude.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace Tvl::Data {
class VehiclePosResult;
}

namespace Tvl::Math {
class IGeoTransform;
}

namespace Tvl::Dredge {

// Places the dredge tools of a configuration from vehicle positions and the dredging
// computer's observations: model points in the world, backfill and dumping points, status
// and dumped volume. Knows nothing of the bus; one thread, signals delivered directly.
class DredgingCore : public QObject
{
    Q_OBJECT

public:
    explicit DredgingCore(QObject *parent = nullptr);
    ~DredgingCore() override;

    // A configuration (or none) and/or a cell size (0 = keep); true when the tools were
    // rebuilt because either changed in a way that matters here.
    bool applySettings(const SurveyConfig::SurveyConfiguration *configuration, double cellSize);
    void applyObservations(const std::vector<ObservationValue> &values);
    void processVehiclePosition(const Data::VehiclePosResult &result);

    bool isObservedSystem(int32_t systemId) const { return m_observedSystems.count(systemId) > 0; }
    bool hasObservedSystems() const { return !m_observedSystems.empty(); }

    const std::vector<DredgeEntry> &entries() const { return m_entries; }
    double cellSize() const { return m_cellSize; }
    double volumeFactor() const { return m_volumeFactor; }

signals:
    void publishShapeGroupChange(int nShapeGroupIndex, int nVehID1, int nVehID2, int nVehID3);
    // Receivers read the entry during the call.
    void publishUpdate(const Tvl::Dredge::DredgeEntry &dr, const Tvl::Math::Point3D &refpos,
        const Tvl::Dredge::ToolAttitude &att);

private:
    void rebuildEntries();
    DredgeEntry makeEntry(
        const SurveyConfig::DredgeSettings &settings, const SurveyConfig::Vehicle &vehicle);
    void placeBackfill(DredgeEntry &entry, const Data::VehiclePosResult &result,
        const Math::Point3D &ref) const;
    void placeDumping(DredgeEntry &entry, const Data::VehiclePosResult &result,
        const Math::Point3D &ref) const;

    std::set<int32_t> m_observedSystems;
    std::vector<DredgeEntry> m_entries;
    double m_cellSize = 1.0;
    double m_modelResolution = 0.333;
    double m_volumeFactor = 1.0;
    double m_unitFactor = 1.0;
    SurveyConfig::SurveyConfiguration m_configuration;
    std::shared_ptr<Math::IGeoTransform> m_geoTransform;
};

} // namespace Tvl::Dredge
