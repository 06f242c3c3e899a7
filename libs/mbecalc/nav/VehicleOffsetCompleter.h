#pragma once

namespace Tvl::Math {
class IGeoTransform;
}

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

namespace Tvl::Data {

class VehiclePosResult;

// Fills a vehicle position that holds only its reference entry with the entries of the
// vehicle's other offset locations.
class VehicleOffsetCompleter
{
public:
    // Neither is owned; without a transform the reference entry keeps its own geographic values.
    VehicleOffsetCompleter(
        const SurveyConfig::SurveyConfiguration &configuration, Math::IGeoTransform *transform);

    // True when the list was rebuilt: it must hold exactly one entry, flagged as the
    // reference, of a vehicle of the configuration.
    bool completeOffsetPositions(VehiclePosResult &result) const;

private:
    const SurveyConfig::SurveyConfiguration &m_configuration;
    Math::IGeoTransform *m_transform;
};

} // namespace Tvl::Data
