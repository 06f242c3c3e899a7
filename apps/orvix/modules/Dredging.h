#pragma once

#include "acquisition/settings/GlobalSettings.h"
#include "modules/ModuleBase.h"
#include "modules/dredging/ClosestPointCalculator.h"
#include "modules/dredging/DredgingCore.h"
#include "modules/dredging/ObservationValue.h"

#include <vector>

class GridHandling;

// Follows the dredge tools on the bus: feeds the dredging core with the configuration, the
// grid cell size, the dredging computer's observations and the vehicle positions, and
// publishes each tool update as a dredge result with its dig and closest points.
class Dredging : public ModuleBase
{
    Q_OBJECT

public:
    // The online grid unless given; it outlives the module.
    explicit Dredging(GridHandling *grid = nullptr);
    ~Dredging() override;

    bool runsInOwnThread() const override { return true; }
    QVector<qint32> subscribedKinds() const override;

    void onSurveyConfiguration(const Tvl::OrvixShared::Message_SurveyConfig *item) override;
    void onGlobalSettings(const Tvl::OrvixShared::GlobalSettings *item) override;
    void onVehiclePosResult(const Tvl::Data::VehiclePosResult *item) override;
    void onParsedData(const Tvl::OrvixShared::Message_ParsedData *item) override;

    // What a configuration message does once its document is read.
    void applyConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration);
    const Tvl::Dredge::DredgingCore &core() const { return *m_core; }

signals:
    void changeShapeGroup(int shapeGroup, int vehicleId1, int vehicleId2, int vehicleId3);

private:
    void publishUpdate(const Tvl::Dredge::DredgeEntry &dr, const Tvl::Math::Point3D &refpos,
        const Tvl::Dredge::ToolAttitude &att);

    GridHandling &m_grid;
    Tvl::OrvixShared::GlobalSettings m_globalSettings;
    Tvl::Dredge::ClosestPointCalculator m_closestPoint;
    std::vector<Tvl::Dredge::ObservationValue> m_observationValues;
    Tvl::Dredge::DredgingCore *m_core; // child of the module, moves with it
};
