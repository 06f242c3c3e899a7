#pragma once

#include <memory>
#include <vector>

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
class SurveyConfigurationUtils;
} // namespace Tvl::SurveyConfig

namespace Tvl::MbeCalc {

// Which vehicles take their position from which, over a private copy of a
// configuration (the configuration utilities bind to a document they may
// change).
class VehicleRelations
{
public:
    explicit VehicleRelations(const SurveyConfig::SurveyConfiguration &configuration);
    ~VehicleRelations();
    VehicleRelations(const VehicleRelations &) = delete;
    VehicleRelations &operator=(const VehicleRelations &) = delete;

    // The vehicles positioned from this one, directly or through others.
    std::vector<int> dependentVehicles(int vehicleId) const;
    // Its reference vehicles and its dependent vehicles.
    std::vector<int> relatedVehicles(int vehicleId) const;
    // Every vehicle after the one it is positioned from.
    std::vector<int> computationOrder() const;

private:
    std::unique_ptr<SurveyConfig::SurveyConfiguration> m_document;
    std::unique_ptr<SurveyConfig::SurveyConfigurationUtils> m_utils;
};

} // namespace Tvl::MbeCalc
