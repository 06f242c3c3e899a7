#include "mbecalc/nav/VehicleRelations.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/SurveyConfigurationUtils.h"

namespace Tvl::MbeCalc {

namespace {

std::vector<int> toVector(const QList<int32_t> &ids)
{
    return std::vector<int>(ids.begin(), ids.end());
}

} // namespace

VehicleRelations::VehicleRelations(const SurveyConfig::SurveyConfiguration &configuration)
    : m_document(std::make_unique<SurveyConfig::SurveyConfiguration>(configuration))
    , m_utils(std::make_unique<SurveyConfig::SurveyConfigurationUtils>(*m_document))
{ }

VehicleRelations::~VehicleRelations() = default;

std::vector<int> VehicleRelations::dependentVehicles(int vehicleId) const
{
    return toVector(m_utils->getDependentVehicles(vehicleId));
}

std::vector<int> VehicleRelations::relatedVehicles(int vehicleId) const
{
    return toVector(
        m_utils->getReferenceVehicles(vehicleId) + m_utils->getDependentVehicles(vehicleId));
}

std::vector<int> VehicleRelations::computationOrder() const
{
    return toVector(m_utils->getVehicleComputationOrder());
}

} // namespace Tvl::MbeCalc
